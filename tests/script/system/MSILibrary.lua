-- A product's life through the installer: installed silently, found by
-- its codes, its features and properties read, removed, installed again by
-- msiexec and removed without waiting.
local function WaitForProductState(state)
  for _ = 1, 300 do
    if MSI.QueryProductState(ProductCode) == state then return state end
    Sleep(100)
  end
  return MSI.QueryProductState(ProductCode)
end

check{"MSI.GetMSIVersion", {}, {SystemMsiVersion}, 0}
check{"MSI.EnumProducts", {}, {nil}, 0}
check{"MSI.QueryProductState", {ProductCode}, {-1}, 0}
local ui = MSI.SetInternalUI(2)
expect(next(ui, next(ui)) == nil and type(ui.PreviousInterface), "number", "only the previous level without a window")
MSI.SetInternalUI(2, -1)
check{"MSI.SetInternalUI", {2, 0}, {{PreviousInterface = 2, PreviousWindowHandle = -1}}, 0}

check{"MSI.InstallProduct", {Package, ""}, {true}, 0}
check{"MSI.QueryProductState", {ProductCode}, {5}, 0}
check{"MSI.EnumProducts", {}, {{[0] = ProductCode}}, 0}
check{"MSI.EnumRelatedProducts", {UpgradeCode}, {{[0] = ProductCode}}, 0}
check{"MSI.GetProductInfo", {ProductCode, "VersionString"}, {"1.0.0"}, 0}
check{"MSI.GetProductInfo", {ProductCode, "ProductName"}, {"QZ Test Product"}, 0}
check{"MSI.QueryFeatureState", {ProductCode, "Main"}, {3}, 0}

local handle = MSI.OpenProduct(ProductCode)
expect(type(handle) == "number" and handle > 0, true, "a product handle")
check{"MSI.GetProductProperty", {handle, "NONE"}, {""}, 0}
check{"MSI.GetProductProperty", {handle, "ProductVersion"}, {"1.0.0"}, 0}
check{"MSI.GetFeatureInfo", {handle, "Main", 0}, {{Title = "Main feature", Description = "The one file"}}, 0}
check{"MSI.GetFeatureInfo", {0, "Main", 0}, {nil}, 4259}
check{"MSI.GetProductProperty", {0, "x"}, {nil}, 4259}
check{"MSI.CloseHandle", {handle}, {true}, 0}
check{"MSI.CloseHandle", {handle}, {false}, 4259}

check{"MSI.ConfigureProduct", {ProductCode, 0, 2}, {true}, 0}
check{"MSI.QueryProductState", {ProductCode}, {-1}, 0}
check{"MSI.EnumProducts", {}, {nil}, 0}

check{"MSI.RunMsiexec", {"/i " .. Package .. " /qn"}, {0}, 0}
check{"MSI.QueryProductState", {ProductCode}, {5}, 0}
check{"MSI.RunMsiexec", {"/x " .. Package .. " /qn", false}, {0}, 0}
expect(WaitForProductState(-1), -1, "removed by the msiexec that was not waited for")
