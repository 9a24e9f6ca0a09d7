#pragma once
// The program's own texts, the ones its user reads. Written in the sources in
// French (UTF-8), each is kept as its Windows-1252 bytes, made at compile time
// (Ansi.h), and is handed out in the workstation's ANSI code page when the
// program takes it (InWorkstationCodePage): the same bytes on a Windows-1252
// workstation, converted on any other. Each layer keeps its own in one header
// (*Texts.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "common/Ansi.h"
#include "common/CodePage.h"

namespace rtl {

// One of them, wherever its bytes are kept: for a table of texts of several lengths.
class FrenchView {
public:
    constexpr FrenchView(const char* windows1252, std::size_t size) : bytes_(windows1252), size_(size) {}
    std::string Text() const;
    operator std::string() const { return Text(); }

private:
    const char* bytes_;
    std::size_t size_;
};

// One of them with its bytes. The conversion is the view's, one function for
// texts of every length. Never copied, and no view is taken of a temporary
// one: the view points into the text's own bytes, so it would dangle once
// they are gone.
template <std::size_t N>
class FrenchText {
public:
    // Made at compile time: the texts are inline constexpr (a character
    // outside Windows-1252 stops the build).
    constexpr FrenchText(const char8_t (&utf8)[N]) : size_(Windows1252Of(utf8).size) {
        const AnsiText<N> ansi = Windows1252Of(utf8);
        for (std::size_t i = 0; i < N; ++i) bytes_[i] = ansi.bytes[i];
    }
    FrenchText(const FrenchText&) = delete;
    FrenchText& operator=(const FrenchText&) = delete;

    constexpr FrenchView View() const& { return {bytes_, size_}; }
    FrenchView View() const&& = delete;
    constexpr operator FrenchView() const& { return View(); }
    operator FrenchView() const&& = delete;
    // The text itself is a copy: taken from a temporary too.
    std::string Text() const { return FrenchView(bytes_, size_).Text(); }
    operator std::string() const { return Text(); }

private:
    char bytes_[N]{};
    std::size_t size_;
};

}  // namespace rtl
