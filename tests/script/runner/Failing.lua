-- A file whose second check is wrong, for the runner's own tests.
check{"Application.SetLastError", {3}, {}, 3}
check{"Application.GetLastError", {}, {4}}
