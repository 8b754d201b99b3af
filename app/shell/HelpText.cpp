/*
 * Supplies the whole help page as one constant block of text, with nothing filled in at run time.
 * The options, defaults and exit codes in it are plain words tied to no constant, so a change to
 * the option parser, the demo, the scripted player or the run loop needs a matching edit here. It
 * describes how options combine, such as --server with --config or --seed with --autoplay, but
 * enforces none of that. The time given to --run-for is in real seconds, which is what RunGame
 * compares it with.
 */
#include "app/shell/CommandLine.hpp"

namespace MovieQuiz {

// The returned view points into a string literal, which lives as long as the program, so a caller
// may keep it and has nothing to free. It reads no settings and no state, so it can be called
// before anything else is set up. The text already ends with a line break. As an example of the
// two clocks it describes: with --time-scale 4 and --run-for 30 the run stops at the first frame
// that starts 30 real seconds in, when up to about 120 s of game time have passed.
std::string_view HelpText() {
    // The raw literal keeps spaces and line breaks as typed, so the indentation here is the layout
    // on the console, and quotes need no escape. The text starts right after the opening
    // parenthesis, which avoids a blank first line. A closing parenthesis directly followed by a
    // double quote ends the literal, so help text that needs that pair calls for a delimiter of
    // its own. Descriptions start after 23 columns; an option too long for that, such as --tap-at
    // with its argument, has its description begin on the next line.
    return R"(Usage: movie-quiz [options]

A film quiz game. By default it opens a 405 x 720 window (resizable; the pages are laid
out for 720 x 1280) and plays against a game server of its own that it starts on a free
port of this machine.

Server:
  (default)            start the embedded game server on 127.0.0.1 (a free port). Its
                       secrets (two salts and the payload key) are made at random on the
                       first run and kept in $XDG_CONFIG_HOME/movie-quiz/client.json
                       (else ~/.config/movie-quiz/client.json, owner-only), which is
                       rewritten with the new port on every run; its database lives in
                       DATA/server/
  --config FILE        play against the server of this settings file instead (JSON:
                       server_base_url, envelope_signing_salt, payload_key,
                       form_signing_salt, and optionally user_agreement_url,
                       privacy_policy_url, h5_portal_url, h5_app_key, ca_file); no
                       embedded server is started. ca_file (relative to the file's
                       folder) is the PEM bundle that verifies the server
  --server URL         with --config: use this base URL (https://HOST/STAGE, or http://
                       for this machine) instead of the file's server_base_url

Files:
  --data-dir DIR       the game's data: key-value store, log files, device profile
                       (device.json), analytics records (default $XDG_DATA_HOME/movie-quiz,
                       else ~/.local/share/movie-quiz)
  --assets DIR         the game's asset folder (default: the assets folder of the source
                       tree this program was built from)

Running without a window:
  --headless           no window: nothing is drawn unless a screenshot is asked for
                       (then frames are drawn in memory), sound is silent and clips are
                       decoded without a picture. Chosen by itself, with a message, when
                       there is no display (DISPLAY and WAYLAND_DISPLAY unset, or
                       SDL_VIDEODRIVER=dummy or offscreen) or no window can be opened
  --run-for SECONDS    stop after this many seconds of running (exit code 0)
  --tap-at SECONDS:OBJECT/PATH
                       at that time, tap the middle of the object at that path from a
                       root object, e.g. 2.5:UIRoot/Canvas_Popup/UIPrivacyPopup/Content/AgreeBtn;
                       an object that is not there is logged as an error and the run goes
                       on. Repeatable
  --drag-at SECONDS:X1,Y1:X2,Y2
                       at that time, press the pointer at X1,Y1, move it to X2,Y2 over
                       0.3 s and release it there; points in the 720x1280 reference
                       frame from its top-left corner, placed on the screen as the
                       pages are (scaled to fit and centred). Repeatable
  --screenshot-at SECONDS:FILE.png
                       at that time, save the frame as a PNG file. Repeatable

The scripted player:
  --autoplay N         play N questions through the screen as a player would: agree to
                       the consent popup, tap a random answer, take or double the reward
                       (watching the video the device host plays), retry or skip after a
                       wrong answer; every 25 questions a round through the other tabs
                       (scratch card, clock-in, wheel, withdrawal). One line per question
                       and visit, a summary, and against the embedded server a check of
                       the balances with the server's ledger; exit code 0 when N were
                       played and the balances agree, 4 when they disagree, 3 (with the
                       reason) when it finds nothing to tap for 20 s of game time or the
                       server keeps failing
  --seed S             with --autoplay: the seed of its choices (0..4294967295; default:
                       a fresh one, printed in the summary)
  --autoplay-log FILE  with --autoplay: also write one JSON object per question (question,
                       button, right, reward_fen, cash_fen, coins, round, action)
  --autoplay-shots DIR with --autoplay: save a screenshot of each spotlight guide the
                       player meets once its text has typed out, and of the page its tap
                       inside the hole opened, in DIR (01-guide-challenge.png, ...)
  --time-scale X       with --headless: game time runs X times the real clock (0 < X <=
                       100); what runs on the real clock (network time-outs, ad cool-downs,
                       the device host's ads) stays real. Make ads shorter in device.json

The tour:
  --tour DIR           from a fresh install (its data in DIR/data unless --data-dir names
                       an empty folder) against the embedded server, walk the game through
                       every page and popup it has by taps and drags, and save one picture
                       per page into DIR, named after the page's address, with index.html,
                       a contact sheet of them all. Stops the embedded server for a moment
                       (the network popup) and moves its clock a day on (yesterday's rank).
                       Headless it runs game time 10 times the real clock unless
                       --time-scale says otherwise. Exit code 0 when every page was
                       pictured, 4 naming the page it could not reach
  --screen WxH         the screen in pixels (default 720x1280 headless, a 405x720 window),
                       e.g. 1080x2340 or 1536x2048

  --help, -h           this text

Times count from the first frame on the real clock. Options take their value as the
next argument or after '=' (--run-for=5).

The engine log goes to the console (messages on stdout, warnings and errors on stderr),
with one line "scene loaded: NAME" for every scene that loads.

SIGINT and SIGTERM end the run like closing the window.

Exit codes: 0 the run ended (window closed, the game quit, --run-for elapsed, or a stop
signal);
1 the game could not start or run (a damaged key-value store, a server that cannot
start, a scene that cannot load, a screenshot that could not be saved); 2 a bad command
line or a bad settings file; 3 the scripted player got stuck; 4 its balances disagreed
with the server's ledger; 5 the tour could not reach a page.

Without a display and with none of the options above, the game says so and plays a
short scripted demo headless (a transcript and screenshots under the data folder).
)";
}

}  // namespace MovieQuiz
