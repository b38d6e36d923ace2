-- Archives for the Info-ZIP and zipfile check (check-zip-interop.py): the
-- build's source files packed stored, deflated, encrypted and with their
-- folders, into the folder ZipInteropOut.
local src = ZipFixtures .. "\\src"
local files = {src .. "\\top.txt", src .. "\\tree\\numbers.txt", src .. "\\tree\\sub\\deeper\\noise.bin"}
Folder.Create(ZipInteropOut)
for _, name in ipairs{"stored.zip", "deflated.zip", "encrypted.zip", "folders.zip"} do
  os.remove(ZipInteropOut .. "\\" .. name)
end
check{"Zip.Add", {ZipInteropOut .. "\\stored.zip", files, false, "", nil, n = 5}, {}, 0}
check{"Zip.Add", {ZipInteropOut .. "\\deflated.zip", files, false, "", 9}, {}, 0}
check{"Zip.Add", {ZipInteropOut .. "\\encrypted.zip", files, false, "pw", 9}, {}, 0}
check{"Zip.Add", {ZipInteropOut .. "\\folders.zip", {src .. "\\tree"}, true, "", 5, nil, true}, {}, 0}
