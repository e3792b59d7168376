// Working directories for tests that feed the program its stored data: a
// scratch folder that is removed afterwards, and the gzip files of the
// controller file system (DBdata/sflfs/FLASH/ManagerData.mpd.gz and the
// like) written with zlib's own gzip mode, independent of the program's
// gzip writer.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

// The bytes of a gzip file holding the text.
std::string GzipText(const std::string& text);
// The content of a gzip file, or "<damaged>" when it is not a whole one.
std::string GunzipText(const std::string& gzip);

// Writes the text gzip-compressed to the file (its folders are made).
void WriteGzipFile(const std::filesystem::path& file, const std::string& text);
// The inflated content of a gzip file, "<missing>" when it cannot be read.
std::string ReadGzipFile(const std::filesystem::path& file);

// The controller file system's base folder below a working directory.
std::filesystem::path ControllerRoot(const std::filesystem::path& work_dir);
// The host file of a compressed controller file ("/FLASH/x.mpd" ->
// <work>/DBdata/sflfs/FLASH/x.mpd.gz).
std::filesystem::path CompressedFilePath(const std::filesystem::path& work_dir,
                                         const std::string& controller_path);

// Writes the text as <work>/DBdata/sflfs/FLASH/ManagerData.mpd.gz (and
// HwsManagerData.mpd.gz); the host file's path.
std::filesystem::path WriteManagerData(const std::filesystem::path& work_dir,
                                       const std::string& text);
std::filesystem::path WriteHwsManagerData(const std::filesystem::path& work_dir,
                                          const std::string& text);

// A scratch working directory whose controller file system is the file
// layer's base while the object lives.
class ScratchControllerFiles {
public:
    ScratchControllerFiles();
    ~ScratchControllerFiles();

    const std::filesystem::path& WorkDir() const { return dir_.path(); }
    // Writes a compressed controller file ("/FLASH/x") holding the text.
    void Put(const std::string& controller_path, const std::string& text) const;
    // The text of a compressed controller file, "<missing>" when absent.
    std::string Get(const std::string& controller_path) const;

private:
    ScratchDir dir_;
};
