-- The remaining entry points on an installed product, with the answers
-- Wine's installer gives. Wine answers "not implemented" (120, outside the
-- installer's results: 4263) for the feature usage and patches; it lists no
-- features of a product; and MsiInstallMissingFileA is missing altogether
-- (a call ends the process), so that one is not called here.
local component = "{1C2D3E4F-5A6B-4C7D-8E9F-A0B1C2D3E4F5}"
local zero = "{00000000-0000-0000-0000-000000000000}"
local installed = "C:\\Program Files (x86)\\QZ Test Product\\readme.txt"
MSI.SetInternalUI(2)
check{"MSI.InstallProduct", {Package, ""}, {true}, 0}

check{"MSI.GetProductInfo", {ProductCode, "NoSuchProperty"}, {nil}, 4209}
check{"MSI.GetProductInfo", {"not a code", "VersionString"}, {nil}, 4253}
check{"MSI.QueryFeatureState", {ProductCode, "Main"}, {3}, 0}
check{"MSI.QueryFeatureState", {ProductCode, "None"}, {-1}, 0}
check{"MSI.EnableLog", {1, ScratchFolder .. "\\msi.log", true, true}, {true}, 0}
check{"MSI.EnableLog", {0, nil}, {true}, 0}
check{"MSI.ReinstallProduct", {ProductCode, 0x10}, {true}, 0}
check{"MSI.ConfigureFeature", {ProductCode, "Main", 3}, {true}, 0}
check{"MSI.ReinstallFeature", {ProductCode, "Main", 0x10}, {true}, 0}
check{"MSI.InstallMissingComponent", {ProductCode, component, 3}, {true}, 0}
check{"MSI.GetComponentPath", {ProductCode, component}, {{InstallState = 3, ComponentPath = installed}}, 0}
check{"MSI.LocateComponent", {component}, {{InstallState = 3, ComponentPath = installed}}, 0}
check{"MSI.LocateComponent", {zero}, {{InstallState = -1}}, 0}
check{"MSI.GetProductCode", {component}, {ProductCode}, 0}
check{"MSI.GetProductCode", {"x"}, {""}, 4253}
check{"MSI.EnumComponents", {}, {{[0] = component}}, 0}
check{"MSI.EnumClients", {component}, {{[0] = ProductCode}}, 0}
check{"MSI.EnumRelatedProducts", {"x"}, {nil}, 0}
check{"MSI.EnumFeatures", {ProductCode}, {nil}, 0}
check{"MSI.GetFeatureUsage", {ProductCode, "Main"}, {nil}, 4263}
check{"MSI.GetUserInfo", {ProductCode}, {{UserName = "", CompanyName = "", SerialNumber = "", UserInfoState = 0}}, 0}
check{"MSI.GetShortcutTarget", {ScratchFolder .. "\\none.lnk"}, {nil}, 4227}
check{"MSI.VerifyPackage", {Package}, {true}, 0}
check{"MSI.VerifyPackage", {ScratchFolder .. "\\missing.msi"}, {false}, 4227}
check{"MSI.ApplyPatch", {ScratchFolder .. "\\missing.msp", Package, 0}, {false}, 4263}
check{"MSI.EnumPatches", {ProductCode}, {nil}, 0}
check{"MSI.GetPatchInfo", {zero, "LocalPackage"}, {nil}, 4206}
check{"MSI.GetFileVersion", {SystemMsiPath}, {{Version = SystemMsiVersion, Language = "1033"}}, 0}
check{"MSI.GetFileVersion", {ScratchFolder .. "\\missing.dll"}, {nil}, 1000}
local package = MSI.OpenPackage(Package)
expect(type(package) == "number" and package > 0, true, "a package handle")
check{"MSI.CloseHandle", {package}, {true}, 0}
check{"MSI.OpenPackage", {ScratchFolder .. "\\missing.msi"}, {nil}, 1000}
check{"MSI.ConfigureProductEx", {ProductCode, 0, 3, ""}, {true}, 0}
check{"MSI.ConfigureProductEx", {ProductCode, 0, 2}, {true}, 0}
check{"MSI.QueryProductState", {ProductCode}, {-1}, 0}
check{"MSI.ConfigureProduct", {ProductCode, 0, 2}, {false}, 4206}
check{"MSI.ReinstallProduct", {ProductCode, 0x10}, {false}, 4206}
check{"MSI.InstallProduct", {ScratchFolder .. "\\missing.msi", ""}, {false}, 1000}

check{"MSI.InstallProduct", {Package}, error = "2 arguments required."}
check{"MSI.GetProductInfo", {ProductCode, {}}, error = "Argument 2 must be of type string."}
check{"MSI.RunMsiexec", {"/qn", "no"}, error = "Argument 2 must be of type boolean."}
check{"MSI.EnableLog", {0, nil, "yes"}, error = "Argument 3 must be of type boolean."}
