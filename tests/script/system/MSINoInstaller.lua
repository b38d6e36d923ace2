-- An installer folder whose msi.dll is no DLL: nothing loads, every
-- function with an entry point gives 4200 with its failure value, each call
-- tries the load again, and the version query answers nil without a code.
check{"MSI.EnumProducts", {}, {nil}, 4200}
check{"MSI.QueryProductState", {ProductCode}, {0}, 4200}
check{"MSI.GetProductCode", {"{00000000-0000-0000-0000-000000000000}"}, {""}, 4200}
check{"MSI.InstallProduct", {Package, ""}, {false}, 4200}
check{"MSI.ConfigureProduct", {ProductCode, 0, 2}, {false}, 4200}
check{"MSI.GetFeatureUsage", {ProductCode, "Main"}, {nil}, 4200}
check{"MSI.GetMSIVersion", {}, {nil}, 0}
check{"MSI.EnumProducts", {}, {nil}, 4200}
check{"MSI.RunMsiexec", {"/qn"}, {0}, 1013}
