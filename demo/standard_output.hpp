// SPDX-License-Identifier: BSL-1.0
// Copyright 2026 The nlogic developers

// Writing the finished report to standard output, byte for byte, on POSIX
// systems and on Windows.
//
// Windows needs care on two counts: the C runtime's text mode would turn
// every line feed into a carriage return and line feed, and a console shows
// UTF-8 bytes as its code page reads them.  So a console gets the text as
// UTF-16 through WriteConsoleW, which shows every character whatever the
// code page and changes no console setting, and a file or pipe gets the
// bytes unchanged through WriteFile.

#ifndef NLOGIC_DEMO_STANDARD_OUTPUT_HPP
#define NLOGIC_DEMO_STANDARD_OUTPUT_HPP

#include <string>
#include <string_view>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace demo {

#if defined(_WIN32)

namespace windows {

inline bool write_bytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 65536 ? 65536 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

inline bool write_console(HANDLE handle, std::string_view utf8) {
    if (utf8.empty()) return true;
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    std::wstring_view rest(wide);
    while (!rest.empty()) {
        const DWORD chunk = rest.size() > 8192 ? 8192 : static_cast<DWORD>(rest.size());
        DWORD written = 0;
        if (!WriteConsoleW(handle, rest.data(), chunk, &written, nullptr) || written == 0) return false;
        rest.remove_prefix(written);
    }
    return true;
}

inline std::string failure_text() {
    return "Windows error " + std::to_string(GetLastError());
}

}  // namespace windows

// Writes all of text to standard output.  Returns: an empty string on
// success, else a short description of the failure.
inline std::string write_to_standard_output(std::string_view text) {
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return "no standard output";
    DWORD mode = 0;
    const bool written = GetConsoleMode(handle, &mode) ? windows::write_console(handle, text)
                                                       : windows::write_bytes(handle, text);
    return written ? std::string() : windows::failure_text();
}

// Writes one line to standard error, as best it can: there is nowhere left
// to report a failure of this.
inline void write_to_standard_error(std::string_view line) {
    const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) windows::write_bytes(handle, line);
}

#else

namespace posix {

inline bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace posix

// Writes all of text to standard output.  Returns: an empty string on
// success, else a short description of the failure.
inline std::string write_to_standard_output(std::string_view text) {
    errno = 0;
    if (posix::write_all(STDOUT_FILENO, text)) return std::string();
    return errno != 0 ? std::strerror(errno) : "nothing could be written";
}

// Writes one line to standard error, as best it can: there is nowhere left
// to report a failure of this.
inline void write_to_standard_error(std::string_view line) {
    posix::write_all(STDERR_FILENO, line);
}

#endif

}  // namespace demo

#endif  // NLOGIC_DEMO_STANDARD_OUTPUT_HPP
