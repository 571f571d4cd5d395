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

#include <cstddef>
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

// Hands text to write_some until all of it is taken: write_some(data, size)
// takes from 1 to size units and returns how many, or returns 0 when it can
// take none.  Returns: whether all of the text was taken.
template <class Unit, class WriteSome>
bool write_all(std::basic_string_view<Unit> text, WriteSome write_some) {
    while (!text.empty()) {
        const std::size_t taken = write_some(text.data(), text.size());
        if (taken == 0 || taken > text.size()) return false;
        text.remove_prefix(taken);
    }
    return true;
}

#if defined(_WIN32)

namespace windows {

inline bool write_bytes(HANDLE handle, std::string_view bytes) {
    return write_all(bytes, [handle](const char* data, std::size_t size) -> std::size_t {
        const DWORD chunk = size > 65536 ? 65536 : static_cast<DWORD>(size);
        DWORD written = 0;
        return WriteFile(handle, data, chunk, &written, nullptr) ? written : 0;
    });
}

inline bool write_console(HANDLE handle, std::string_view utf8) {
    if (utf8.empty()) return true;
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return write_all(std::wstring_view(wide), [handle](const wchar_t* data, std::size_t size) -> std::size_t {
        const DWORD chunk = size > 8192 ? 8192 : static_cast<DWORD>(size);
        DWORD written = 0;
        return WriteConsoleW(handle, data, chunk, &written, nullptr) ? written : 0;
    });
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

// A write may take fewer bytes than asked (a pipe, a signal); an
// interrupted one is tried again.
inline bool write_all(int descriptor, std::string_view bytes) {
    return demo::write_all(bytes, [descriptor](const char* data, std::size_t size) -> std::size_t {
        for (;;) {
            const ssize_t written = ::write(descriptor, data, size);
            if (written < 0 && errno == EINTR) continue;
            return written > 0 ? static_cast<std::size_t>(written) : 0;
        }
    });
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
