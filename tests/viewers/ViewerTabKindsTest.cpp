/*
 * Checks which file paths open in a viewer tab, decided by the file extension while the lookup
 * tables are in place.
 */
#include <gtest/gtest.h>

#include "support/ScopedLookupLists.h"
#include "viewers/ViewerTabKinds.h"

namespace {

TEST(ViewerTabKinds, PicturesAndTextsOpenInViewerTabsOtherFilesElsewhere) {
    // Kept in a named variable so that the tables stay in place until the test ends.
    const TScopedLookupLists tables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    struct TCase {
        const char* Path;
        bool Viewer;
    };
    // Upper-case endings count like lower-case ones, and a name without an ending gets no viewer.
    const TCase cases[] = {
        {"/downloads/photo.jpg", true}, {"/downloads/Photo.PNG", true},   {"/downloads/anim.gif", true},
        {"/downloads/pic.webp", true},  {"/downloads/letter.rtf", true},  {"/downloads/page.html", false},
        {"/downloads/song.mp3", false}, {"/downloads/setup.sh", false},   {"/downloads/archive.zip", false},
        {"/downloads/noext", false},    {"/downloads/report.pdf", false}, {"/downloads/notes.txt", true},
        {"/downloads/README.TXT", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(OpensInViewerTab(QString::fromLatin1(c.Path)), c.Viewer);
    }
}

} // namespace
