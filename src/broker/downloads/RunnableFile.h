#pragma once

class QString;

// Whether a file runs code when the desktop opens it: a file marked executable, or one whose type
// (by name and content) is a program, a script or a package that installs one. Such a download is
// never opened without the user's explicit yes.
class TRunnableFile {
public:
    [[nodiscard]] static bool RunsCode(const QString& aPath);
};
