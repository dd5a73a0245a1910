#pragma once

#include <QUrl>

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

// Hands the address to the user's browser (through DesktopServices); where no browser takes
// it, a message box says so and shows the address.
void open(const QUrl &address);

} // namespace HelpLinks
