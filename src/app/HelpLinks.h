#pragma once

#include <QUrl>

#include <functional>

// The Help menu's web pages. Their host names and the defect tracker's account are settings,
// not code: the user's own settings first, then the defaults file shipped in the resources
// folder. The addresses go to the browser only; they are never written to the trace log.
namespace HelpLinks {

// The maker's online help: its site, "/index.php", "pageID=54".
QUrl onlineHelp();
// The maker's site, its root.
QUrl homePage();
// The defect tracker's login page, "/mantis/login.php", with the account as both the user
// name and the password; without the account the page is opened without them.
QUrl defectTracker();

// Hands the address to the user's browser; where no browser takes it, a message box says so
// and shows the address.
void open(const QUrl &address);
// Tests see the addresses instead of a browser opening, and say whether a browser took them;
// an empty opener restores the browser.
using Opener = std::function<bool(const QUrl &)>;
void setOpener(Opener opener);

} // namespace HelpLinks
