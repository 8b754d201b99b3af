/*
 * Keeps the ordered list of pictured pages and renders it as one HTML contact sheet. Added only
 * records a page name; the picture itself is expected at the path FileOf gives. WriteIndex links
 * to the same names, since both build them through FileSafe.
 */
#include "app/shell/TourAlbum.hpp"

#include <fstream>
#include <stdexcept>

namespace MovieQuiz {
namespace {

// Works for text and for double-quoted attributes; a single quote passes through unchanged, so
// attributes built with this must use double quotes.
std::string HtmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

TourAlbum::TourAlbum(std::filesystem::path dir, std::string title)
    : m_dir(std::move(dir)), m_title(std::move(title)) {}

// Maps byte by byte: "UIRoot/Popup#half" becomes "UIRoot.Popup--half". A space, a dot or each byte
// of a multi-byte UTF-8 character becomes '_'.
std::string TourAlbum::FileSafe(const std::string& page) {
    std::string name;
    for (const char c : page) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (c == '/') {
            name += '.';
        } else if (c == '#') {
            name += "--";
        } else {
            name += plain ? c : '_';
        }
    }
    return name;
}

std::filesystem::path TourAlbum::FileOf(const std::string& page) const {
    return m_dir / (FileSafe(page) + ".png");
}

void TourAlbum::Added(const std::string& page) {
    // A page added twice gets two figures and counts twice in the heading.
    m_pages.push_back(page);
}

void TourAlbum::WriteIndex(const std::string& failure) const {
    const std::filesystem::path file = m_dir / "index.html";
    // Truncating lets each call replace the whole sheet. The stream does not create m_dir, so the
    // folder must exist.
    std::ofstream out(file, std::ios::trunc);
    out << "<!DOCTYPE html>\n<html lang=\"zh\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << HtmlEscaped(m_title) << "</title>\n<style>\n"
        << "body{font-family:sans-serif;background:#1d1b2b;color:#eee;margin:24px}\n"
        << "h1{font-size:20px}.failed{color:#ff8080}\n"
        << ".sheet{display:flex;flex-wrap:wrap;gap:18px}\n"
        << "figure{margin:0;width:240px}figure img{width:240px;border:1px solid #555;background:#000}\n"
        << "figcaption{font-size:11px;word-break:break-all;margin-top:4px}\n</style>\n</head>\n<body>\n"
        << "<h1>" << HtmlEscaped(m_title) << " — " << m_pages.size() << " pages</h1>\n";
    if (!failure.empty()) {
        out << "<p class=\"failed\">" << HtmlEscaped(failure) << "</p>\n";
    }
    out << "<div class=\"sheet\">\n";
    for (const std::string& page : m_pages) {
        // Relative to index.html, so the links still work when the folder is moved.
        const std::string src = FileSafe(page) + ".png";
        out << "<figure><a href=\"" << HtmlEscaped(src) << "\"><img src=\"" << HtmlEscaped(src) << "\" alt=\""
            << HtmlEscaped(page) << "\"></a><figcaption>" << HtmlEscaped(page) << "</figcaption></figure>\n";
    }
    out << "</div>\n</body>\n</html>\n";
    // Stream errors are sticky, so this one check after flushing also catches a failed open or an
    // earlier failed write.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace MovieQuiz
