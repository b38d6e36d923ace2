"""Runs a check of tools/lint on a small tree written for one test case."""
import contextlib
import io
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "lint"))
import layers  # noqa: E402


def run_in_tree(main, files, args=()):
    """Writes the files (path: text) into a new tree and runs the check's
    main on it; returns the exit code and the lines printed."""
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = pathlib.Path(root, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = main(list(args) + [root])
        return code, out.getvalue().splitlines()


def run_layers(files, args=()):
    return run_in_tree(layers.main, files, args)
