-- An installer whose msi.dll offers only MsiEnumProductsA (with three
-- products, keyed from 0): that function works, every other one with an entry point gives 4201 and its failure
-- value, and the version of a DLL without a version resource is nil.
check{"MSI.EnumProducts", {}, {{[0] = "{00000000-0000-0000-0000-000000000001}",
                               "{00000000-0000-0000-0000-000000000002}", "{00000000-0000-0000-0000-000000000003}"}}, 0}
check{"MSI.GetMSIVersion", {}, {nil}, 0}
check{"MSI.QueryProductState", {ProductCode}, {0}, 4201}
check{"MSI.GetProductCode", {"{00000000-0000-0000-0000-000000000000}"}, {""}, 4201}
check{"MSI.InstallProduct", {Package, ""}, {false}, 4201}
check{"MSI.SetInternalUI", {2}, {nil}, 4201}
check{"MSI.GetProductInfo", {ProductCode, "VersionString"}, {nil}, 4201}
check{"MSI.EnumFeatures", {ProductCode}, {nil}, 4201}
check{"MSI.CloseHandle", {1}, {false}, 4201}
check{"MSI.EnumProducts", {}, {{[0] = "{00000000-0000-0000-0000-000000000001}",
                               "{00000000-0000-0000-0000-000000000002}", "{00000000-0000-0000-0000-000000000003}"}}, 0}
