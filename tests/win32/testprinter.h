// A printer for the tests: Wine's PostScript driver on the FILE: port, described by the
// cups-pdf driver's PPD, so that a job can be written to a file of the test's choosing.
#pragma once
#include <string>
#include <windows.h>
#include <winspool.h>

namespace kanokpad::win32 {

constexpr const wchar_t* TestPrinter = L"KANOKPAD test printer";

// Adds the printer to the Wine prefix unless it is there; false when it cannot be (no PPD).
inline bool addtestprinter() {
    const wchar_t* ppd = L"Z:\\usr\\share\\ppd\\cups-pdf\\CUPS-PDF_opt.ppd";
    if (GetFileAttributesW(ppd) == INVALID_FILE_ATTRIBUTES) return false;
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<wchar_t*>(L"Wine PostScript Driver");
    driver.pEnvironment = const_cast<wchar_t*>(L"Windows x64");
    driver.pDriverPath = driver.pConfigFile = const_cast<wchar_t*>(L"wineps.drv");
    driver.pDataFile = const_cast<wchar_t*>(ppd);
    driver.pDefaultDataType = const_cast<wchar_t*>(L"RAW");
    AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                        APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(TestPrinter);
    info.pPortName = const_cast<wchar_t*>(L"FILE:");
    info.pDriverName = driver.pName;
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = driver.pDefaultDataType;
    if (HANDLE h = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info))) {
        ClosePrinter(h);
        return true;
    }
    return GetLastError() == ERROR_PRINTER_ALREADY_EXISTS;
}

} // namespace kanokpad::win32
