/*
 * Builds a zip archive in memory through a libzip buffer source and returns its bytes. The archive
 * is only written out by zip_close, which also gives up the archive's hold on the source, so an
 * extra reference keeps the buffer readable afterwards.
 */
#pragma once

#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

struct TZipEntry {
    const char* Name;
    QByteArray Contents;
    bool Link = false;
};

// Writes a real archive with libzip, as a server would send it; links are stored as Unix symbolic
// links whose contents are their targets. For the test programs that link libzip.
inline QByteArray MakeZip(const std::vector<TZipEntry>& aEntries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const TZipEntry& entry : aEntries) {
        // The final 0 leaves the bytes owned by the caller. libzip reads them as late as
        // zip_close, so the entries must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, entry.Contents.constData(),
                                               static_cast<zip_uint64_t>(entry.Contents.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name, data, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(index, 0) << entry.Name;
        if (entry.Link) {
            // The Unix file mode sits in the upper 16 bits: S_IFLNK | 0777 is 0xA1FF, stored as
            // 0xA1FF0000.
            EXPECT_EQ(zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                                       ZIP_OPSYS_UNIX, (S_IFLNK | 0777U) << 16),
                      0);
        }
    }
    EXPECT_EQ(zip_close(archive), 0);
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        bytes.resize(static_cast<qsizetype>(stat.size));
        EXPECT_EQ(zip_source_read(target, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}
