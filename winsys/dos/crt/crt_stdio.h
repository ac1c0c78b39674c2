// The C runtime's buffered streams over its low-level handles. A stream in
// text mode turns CR LF into LF when reading, LF into CR LF when writing, and
// ends at a Ctrl-Z; positions (ftell, fseek) are byte offsets in the file.
// Streams a task leaves open are flushed and closed when the task ends.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace winsys::crt {

struct FILE; // opaque

FILE* fopen(const char* path, const char* mode);
FILE* _fsopen(const char* path, const char* mode, int shflag);
int fclose(FILE* stream);
int fflush(FILE* stream);

int fgetc(FILE* stream);
int fputc(int c, FILE* stream);
char* fgets(char* buffer, int size, FILE* stream);
int fputs(const char* text, FILE* stream);
int fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int vfprintf(FILE* stream, const char* format, std::va_list arguments);
std::size_t fread(void* buffer, std::size_t size, std::size_t count, FILE* stream);
std::size_t fwrite(const void* buffer, std::size_t size, std::size_t count, FILE* stream);

int fseek(FILE* stream, long offset, int origin); // SEEK_SET, SEEK_CUR, SEEK_END
long ftell(FILE* stream);
int feof(FILE* stream);
int ferror(FILE* stream);
void clearerr(FILE* stream);
int fileno(FILE* stream);

} // namespace winsys::crt
