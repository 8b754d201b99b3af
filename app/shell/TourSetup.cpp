/*
 * Readies the empty data folder a tour runs in, and can seed it with a device profile of short ad
 * times. A folder named by the caller has to be empty or missing already and is not cleared here.
 * The default one under the tour's folder is reused from run to run: the marker file left in it is
 * what lets the next run delete it. Refusals are thrown as DirectoryError.
 */
#include "app/shell/TourSetup.hpp"

#include <fstream>
#include <system_error>

#include "app/shell/AppDirs.hpp"

namespace MovieQuiz {
namespace {

// Marks a data folder the tour made, so that the next tour may clear it.
constexpr const char* kTourMark = ".made-by-tour";

bool EmptyOrMissing(const std::filesystem::path& dir) {
    std::error_code ec;
    return !std::filesystem::exists(dir, ec) || std::filesystem::is_empty(dir, ec);
}

}  // namespace

std::filesystem::path PrepareTourDataDir(const std::filesystem::path& tourDir,
                                         const std::optional<std::filesystem::path>& given) {
    if (given) {
        if (!EmptyOrMissing(*given)) {
            throw DirectoryError("--tour starts from a fresh install: --data-dir " + given->string() +
                                 " is not empty");
        }
        return PrepareDataDir(given);
    }
    const std::filesystem::path dir = tourDir / "data";
    std::error_code ec;
    if (!EmptyOrMissing(dir)) {
        // Checked before anything is deleted, so a data folder without the marker stops the tour
        // and keeps its contents.
        if (!std::filesystem::exists(dir / kTourMark, ec)) {
            throw DirectoryError("--tour keeps its fresh install in " + dir.string() +
                                 ", which holds something else: name another folder");
        }
        std::filesystem::remove_all(dir, ec);
        if (ec) {
            throw DirectoryError("cannot clear the earlier tour's " + dir.string() + ": " + ec.message());
        }
    }
    const std::filesystem::path made = PrepareDataDir(dir);
    // Written last, because clearing the folder would take the marker with it and an ofstream does
    // not create missing folders.
    std::ofstream(made / kTourMark) << "the fresh install of a movie-quiz tour\n";
    return made;
}

void WriteQuickAdsDevice(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "device.json";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        return;
    }
    const char* quick = R"({"load_delay": 0.2, "show_delay": 0.05, "duration": 0.5, "close_delay": 0.1})";
    std::ofstream out(file);
    out << R"({"ads": {"init_delay": 0.2, "kinds": {"rewarded_video": )" << quick << R"(, "interstitial": )"
        << quick << "}}}\n";
    // The flush pushes the buffered text out, so a failed open and a failed write both show up
    // here.
    if (!out.flush()) {
        throw DirectoryError("cannot write " + file.string());
    }
}

}  // namespace MovieQuiz
