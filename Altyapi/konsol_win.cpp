#include "Altyapi/konsol.h"

#include <QString>

#include <cstdio>
#include <windows.h>

namespace altyapi {

namespace {

volatile LONG kesildi = 0;

BOOL WINAPI kesme_yakala(DWORD olay) {
    if (olay != CTRL_C_EVENT && olay != CTRL_BREAK_EVENT) return FALSE;
    InterlockedExchange(&kesildi, 1);
    // Ends the blocked console read.
    CancelSynchronousIo(nullptr);
    return TRUE;
}

} // namespace

void konsolu_satirla() {
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
}

QByteArray konsol_satiri_oku(bool gizli) {
    std::fflush(stdout);
    std::fflush(stderr);
    const HANDLE girdi = GetStdHandle(STD_INPUT_HANDLE);
    if (girdi == INVALID_HANDLE_VALUE || girdi == nullptr) return {};
    DWORD eski_kip = 0;
    const bool konsol = GetConsoleMode(girdi, &eski_kip) != 0;
    bool kip_degisti = false;
    if (konsol && gizli) kip_degisti = SetConsoleMode(girdi, eski_kip & ~DWORD(ENABLE_ECHO_INPUT)) != 0;
    InterlockedExchange(&kesildi, 0);
    SetConsoleCtrlHandler(kesme_yakala, TRUE);
    QByteArray satir;
    if (konsol) {
        // The console gives UTF-16; the line is handed on as UTF-8.
        std::wstring metin;
        for (;;) {
            wchar_t c = 0;
            DWORD okunan = 0;
            if (!ReadConsoleW(girdi, &c, 1, &okunan, nullptr) || okunan == 0 || kesildi) break;
            if (c == L'\n') break;
            metin.push_back(c);
        }
        satir = QString::fromStdWString(metin).toUtf8();
    } else {
        for (;;) {
            char c = 0;
            DWORD okunan = 0;
            if (!ReadFile(girdi, &c, 1, &okunan, nullptr) || okunan == 0 || kesildi) break;
            if (c == '\n') break;
            satir.append(c);
        }
    }
    SetConsoleCtrlHandler(kesme_yakala, FALSE);
    if (kip_degisti) {
        SetConsoleMode(girdi, eski_kip);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // The end of input ends a last line; an interrupt gives an empty line.
    if (kesildi) return {};
    if (satir.endsWith('\r')) satir.chop(1);
    return satir;
}

} // namespace altyapi
