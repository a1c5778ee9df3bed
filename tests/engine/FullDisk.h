// FullDisk: a disk for the store's tests that fills up and frees again on command.
#pragma once

#include <sqlite3.h>

#include <list>

namespace engine::testing {

// While it lives, SQLite's default file system is one that hands everything to the real one,
// except that while the disk is full every write fails as a full disk's does. Files opened
// before it was made are not affected.
class FullDisk {
  public:
    FullDisk() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "pelindra-test-full-disk";
        vfs_.pAppData = this;
        vfs_.pNext = nullptr;
        vfs_.xOpen = &FullDisk::open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill() { full_ = true; }
    void free() { full_ = false; }

  private:
    // A file's own methods with the write in front; `methods` first, so that the file's method
    // pointer leads back here.
    struct Patched {
        sqlite3_io_methods methods;
        const sqlite3_io_methods* real;
        const FullDisk* disk;
    };

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FullDisk*>(vfs->pAppData);
        const int rc = self->real_->xOpen(self->real_, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods) file->pMethods = &self->patch(file->pMethods);
        return rc;
    }

    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        const auto* patched = reinterpret_cast<const Patched*>(file->pMethods);
        if (patched->disk->full_) return SQLITE_FULL;
        return patched->real->xWrite(file, data, amount, offset);
    }

    const sqlite3_io_methods& patch(const sqlite3_io_methods* real) {
        for (const Patched& p : patched_)
            if (p.real == real) return p.methods;
        Patched p{*real, real, this};
        p.methods.xWrite = &FullDisk::write;
        return patched_.emplace_back(p).methods;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    std::list<Patched> patched_;  // stable addresses: open files point at them
    bool full_ = false;
};

}  // namespace engine::testing
