#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace MovieQuiz {

// The tour's pictures in one folder and the contact sheet `index.html` that shows each
// with its page's name. A page is named by its address: the object path of the page
// ("UIRoot/Canvas_Popup/UIPrivacyPopup"), with "#state" after it when one page is
// pictured in several states.
class TourAlbum {
public:
    TourAlbum(std::filesystem::path dir, std::string title);

    // The file a page's picture goes to: its name made file-safe, ".png".
    std::filesystem::path FileOf(const std::string& page) const;
    static std::string FileSafe(const std::string& page);
    void Added(const std::string& page);
    const std::vector<std::string>& Pages() const { return m_pages; }

    // Writes index.html (again): every picture so far, in the tour's order; `failure`
    // (when not empty) is said at the top.
    void WriteIndex(const std::string& failure) const;

private:
    std::filesystem::path m_dir;
    std::string m_title;
    std::vector<std::string> m_pages;
};

}  // namespace MovieQuiz
