// Adds or removes a printer that writes each job to a file, in the Wine
// prefix it runs in: a small PPD of ours (Letter and A4, 18 pt margins,
// 300 dpi) under the system's PostScript driver, a port that is the file's
// path, made the default printer. Exit code 0 when it worked.
//
//   qz_file_printer add NAME OUTPUT-PATH
//   qz_file_printer remove NAME
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Runs one of two commands and reports by exit code: 0 for success, 1 for a failed step, 2 for bad
// usage. Adding goes in a fixed order, as each step needs the one before: the PPD is written to
// the driver directory, the driver is registered with it as data file, the printer is created on
// that driver, then made the default. Removing deletes only the printer and leaves the driver and
// PPD in place. The PPD's Letter area, 18 to 594 by 18 to 774 points, is 576 x 756 points, or 2400
// x 3150 dots at 300 dpi.
const char kPpd[] = "*PPD-Adobe: \"4.3\"\n"
                    "*FormatVersion: \"4.3\"\n"
                    "*FileVersion: \"1.0\"\n"
                    "*LanguageVersion: English\n"
                    "*LanguageEncoding: ISOLatin1\n"
                    "*PCFileName: \"SHEET.PPD\"\n"
                    "*Manufacturer: \"Test\"\n"
                    "*Product: \"(Sheet File)\"\n"
                    "*ModelName: \"Sheet File\"\n"
                    "*ShortNickName: \"Sheet File\"\n"
                    "*NickName: \"Sheet File\"\n"
                    "*PSVersion: \"(3010.000) 0\"\n"
                    "*LanguageLevel: \"3\"\n"
                    "*ColorDevice: True\n"
                    "*DefaultColorSpace: RGB\n"
                    "*FileSystem: False\n"
                    "*Throughput: \"1\"\n"
                    "*TTRasterizer: Type42\n"
                    "*DefaultResolution: 300dpi\n"
                    "*OpenUI *PageSize/Page Size: PickOne\n"
                    "*OrderDependency: 10 AnySetup *PageSize\n"
                    "*DefaultPageSize: Letter\n"
                    "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
                    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                    "*CloseUI: *PageSize\n"
                    "*OpenUI *PageRegion: PickOne\n"
                    "*OrderDependency: 10 AnySetup *PageRegion\n"
                    "*DefaultPageRegion: Letter\n"
                    "*PageRegion Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
                    "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                    "*CloseUI: *PageRegion\n"
                    "*DefaultImageableArea: Letter\n"
                    "*ImageableArea Letter/Letter: \"18 18 594 774\"\n"
                    "*ImageableArea A4/A4: \"18 18 577 824\"\n"
                    "*DefaultPaperDimension: Letter\n"
                    "*PaperDimension Letter/Letter: \"612 792\"\n"
                    "*PaperDimension A4/A4: \"595 842\"\n";

// The printer finds its driver by this name, so both structures in Add must use the same one.
const char kDriverName[] = "Sheet File Driver";

// Path is filled in before the file is opened, so it names a complete PPD only when the result is
// true.
bool WritePpd(std::string& path)
{
    char folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof(folder), &needed))
        return false;
    // The subfolder matches cVersion 3 in Add. If it already exists, creating it fails harmlessly;
    // if it cannot be made, fopen fails below.
    std::string versioned = std::string(folder) + "\\3";
    ::CreateDirectoryA(versioned.c_str(), nullptr);
    path = versioned + "\\SHEET.PPD";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // The array ends in a zero byte that does not belong in the file, hence one less than sizeof.
    const bool written = std::fwrite(kPpd, 1, sizeof(kPpd) - 1, file) == sizeof(kPpd) - 1;
    // Closing comes first in the condition so that the file is closed even after a short write;
    // buffered data that fails to reach the disk also shows up here.
    return std::fclose(file) == 0 && written;
}

// Can be repeated: a driver or printer that is already there is accepted. An existing printer
// keeps the port it has, and is still made the default.
int Add(const char* name, const char* output)
{
    std::string ppd;
    if (!WritePpd(ppd)) {
        std::fprintf(stderr, "cannot write the PPD\n");
        return 1;
    }
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriverName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pDefaultDataType = const_cast<char*>("RAW");
    if (!::AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) &&
        ::GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
        std::fprintf(stderr, "AddPrinterDriverEx: %lu\n", ::GetLastError());
        return 1;
    }
    PRINTER_INFO_2A printer = {};
    printer.pPrinterName = const_cast<char*>(name);
    printer.pPortName = const_cast<char*>(output);
    printer.pDriverName = const_cast<char*>(kDriverName);
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    HANDLE handle = ::AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (handle == nullptr && ::GetLastError() != ERROR_PRINTER_ALREADY_EXISTS) {
        std::fprintf(stderr, "AddPrinter: %lu\n", ::GetLastError());
        return 1;
    }
    if (handle != nullptr)
        ::ClosePrinter(handle);
    if (!::SetDefaultPrinterA(name)) {
        std::fprintf(stderr, "SetDefaultPrinter: %lu\n", ::GetLastError());
        return 1;
    }
    return 0;
}

// A printer that cannot be opened counts as gone, so removing the same name twice gives 0 both
// times.
int Remove(const char* name)
{
    HANDLE handle = nullptr;
    // Deleting needs more than the access OpenPrinter grants by default, so it is asked for here.
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!::OpenPrinterA(const_cast<char*>(name), &handle, &access))
        return 0;
    // The result is kept because the handle must still be closed after the deletion.
    const BOOL deleted = ::DeletePrinter(handle);
    ::ClosePrinter(handle);
    return deleted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // The count includes the program name: add with its two arguments makes 4. A known command
    // with a wrong count falls through to the usage text.
    if (argc == 4 && std::strcmp(argv[1], "add") == 0)
        return Add(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "remove") == 0)
        return Remove(argv[2]);
    std::fprintf(stderr, "usage: qz_file_printer add NAME OUTPUT | remove NAME\n");
    return 2;
}
