// The C runtime's DOS-specific functions (the _dos_ family and the drive
// calls), with that runtime's record layouts. The _dos_ functions return 0
// or the DOS error code, and set errno and _doserrno on failure.
#pragma once

#include <cstdint>

namespace winsys::crt {

constexpr unsigned a_normal = 0x00;
constexpr unsigned a_rdonly = 0x01;
constexpr unsigned a_hidden = 0x02;
constexpr unsigned a_system = 0x04;
constexpr unsigned a_volid = 0x08;
constexpr unsigned a_subdir = 0x10;
constexpr unsigned a_arch = 0x20;

struct find_t {
    char reserved[21];
    char attrib;
    std::uint16_t wr_time;
    std::uint16_t wr_date;
    std::int32_t size;
    char name[13];
};

struct diskfree_t {
    std::uint16_t total_clusters;
    std::uint16_t avail_clusters;
    std::uint16_t sectors_per_cluster;
    std::uint16_t bytes_per_sector;
};

struct dosdate_t {
    std::uint8_t day;
    std::uint8_t month;
    std::uint16_t year;
    std::uint8_t dayofweek; // 0 = Sunday
};

struct dostime_t {
    std::uint8_t hour;
    std::uint8_t minute;
    std::uint8_t second;
    std::uint8_t hsecond;
};

unsigned _dos_findfirst(const char* path, unsigned attributes, find_t* record);
unsigned _dos_findnext(find_t* record);
unsigned _dos_getfileattr(const char* path, unsigned* attributes);
unsigned _dos_setfileattr(const char* path, unsigned attributes);
unsigned _dos_getftime(int handle, unsigned* date, unsigned* time);
unsigned _dos_setftime(int handle, unsigned date, unsigned time);
void _dos_getdate(dosdate_t* date);
void _dos_gettime(dostime_t* time);
unsigned _dos_getdiskfree(unsigned drive, diskfree_t* space); // 0 = current, 1 = A
void _dos_getdrive(unsigned* drive);                          // 1 = A
void _dos_setdrive(unsigned drive, unsigned* drive_count);
int _getdrive();          // 1 = A
int _chdrive(int drive);  // 0, or -1 when the drive does not exist

} // namespace winsys::crt
