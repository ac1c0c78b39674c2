/*
 * Walks the format once and writes the result through a Sink that silently drops whatever exceeds
 * the buffer. Plain characters go straight to the sink; each conversion is parsed into a
 * FieldFormat, takes at most one argument from the caller's source, and is padded and written by
 * pad_field or put_number. Arguments are fetched strictly in format order, and fetching ends once
 * the sink is full. Each way out goes through finish, which adds the NUL.
 */
#include "winsys/base/charset/win16_format.h"

#include <cstdint>
#include <string_view>

namespace winsys::charset {

namespace {

// Bounded output: keeps one byte for the NUL and drops what does not fit.
class Sink {
  public:
    explicit Sink(std::span<char> out) : out_(out) {}

    // Adding to the length instead of subtracting from the size keeps this right for an empty
    // span, which counts as full from the start. A span of 1024 bytes is full at 1023 characters.
    bool full() const { return length_ + 1 >= out_.size(); }
    void put(char c) {
        if (!full()) out_[length_++] = c;
    }
    void put(std::string_view text) {
        for (char c : text) put(c);
    }
    void repeat(char c, std::size_t count) {
        for (; count > 0 && !full(); --count) put(c);
    }
    // An empty span gets no NUL, as there is no byte to hold it.
    int finish() {
        if (!out_.empty()) out_[length_] = '\0';
        return static_cast<int>(length_);
    }

  private:
    std::span<char> out_;
    std::size_t length_ = 0;
};

struct FieldFormat {
    bool left = false;
    bool zero = false;
    bool alternate = false;
    std::size_t width = 0;
    std::size_t precision = 0;
    bool has_precision = false;
    bool wide = false; // "l"
};

// Widths beyond the output limit change nothing; cap them while parsing.
std::size_t read_count(const char*& p) {
    std::size_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + static_cast<std::size_t>(*p - '0');
        // Capping after each digit also prevents overflow: the value never exceeds 1024 * 10 + 9
        // before it is cut back, however many digits follow.
        if (value > kFormatLimit) value = kFormatLimit;
        ++p;
    }
    return value;
}

void pad_field(Sink& sink, const FieldFormat& field, std::string_view body) {
    std::size_t fill = field.width > body.size() ? field.width - body.size() : 0;
    if (!field.left) sink.repeat(' ', fill);
    sink.put(body);
    if (field.left) sink.repeat(' ', fill);
}

// Works out all the parts first, so that padding, sign or prefix, zeros and digits can be written
// in order without a buffer for the whole field.
void put_number(Sink& sink, const FieldFormat& field, char conversion, int raw) {
    bool is_signed = conversion == 'd' || conversion == 'i';
    bool negative = false;
    std::uint32_t magnitude;
    if (is_signed) {
        // Without "l" the upper half is dropped before the sign is read, so 65535 prints as -1
        // under %d.
        std::int32_t value = field.wide ? static_cast<std::int32_t>(raw) : static_cast<std::int16_t>(raw);
        negative = value < 0;
        // Negating as unsigned gives the right magnitude even for -2147483648, whose positive
        // value does not fit in 32 signed bits.
        magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    } else {
        magnitude = field.wide ? static_cast<std::uint32_t>(raw) : static_cast<std::uint16_t>(raw);
    }

    bool hex = conversion == 'x' || conversion == 'X';
    const char* digits_of = conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::uint32_t base = hex ? 16 : 10;
    // Holds the digits lowest first. Ten are enough for any 32-bit value in decimal and eight in
    // hex.
    char digits[16];
    std::size_t count = 0;
    // Runs at least once, so zero prints as "0" even with a precision of 0.
    do {
        digits[count++] = digits_of[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);

    std::string_view prefix = negative ? "-" : "";
    if (hex && field.alternate && !(count == 1 && digits[0] == '0'))
        prefix = conversion == 'X' ? "0X" : "0x";
    std::size_t leading_zeros = field.has_precision && field.precision > count ? field.precision - count : 0;
    std::size_t body = prefix.size() + leading_zeros + count;
    // "0" fills the width with zeros after the sign or prefix, unless a
    // precision already fixes the digits.
    if (field.zero && !field.left && !field.has_precision && field.width > body) {
        // For %06d of -42 the body is 3 characters, so three zeros are added and the result is
        // "-00042". The body then equals the width and no spaces follow.
        leading_zeros += field.width - body;
        body = field.width;
    }
    std::size_t fill = field.width > body ? field.width - body : 0;

    if (!field.left) sink.repeat(' ', fill);
    sink.put(prefix);
    sink.repeat('0', leading_zeros);
    while (count > 0) sink.put(digits[--count]);
    if (field.left) sink.repeat(' ', fill);
}

} // namespace

int format_win16(std::span<char> out, const char* format, FormatArguments& args) {
    Sink sink(out);
    if (format == nullptr) return sink.finish();
    for (const char* p = format; *p != '\0' && !sink.full();) {
        if (*p != '%') {
            sink.put(*p++);
            continue;
        }
        // Keeps the position of the "%" so that an unknown or unfinished conversion can be copied
        // out whole.
        const char* start = p++;
        if (*p == '%') {
            sink.put('%');
            ++p;
            continue;
        }
        FieldFormat field;
        // Zeros are consumed here as flags, so in "%08lx" the width read next is 8.
        for (;; ++p) {
            if (*p == '-') field.left = true;
            else if (*p == '0') field.zero = true;
            else if (*p == '#') field.alternate = true;
            else break;
        }
        field.width = read_count(p);
        if (*p == '.') {
            ++p;
            field.has_precision = true;
            field.precision = read_count(p);
        }
        if (*p == 'l') {
            field.wide = true;
            ++p;
        }
        switch (*p) {
        case 's': {
            const char* text = args.next_string();
            std::size_t length = 0;
            if (text != nullptr) {
                // With a precision, the scan stops there without reading further, so the string
                // needs no NUL within that many characters.
                std::size_t limit = field.has_precision ? field.precision : kFormatLimit;
                while (length < limit && text[length] != '\0') ++length;
            }
            pad_field(sink, field, std::string_view(text != nullptr ? text : "", length));
            break;
        }
        case 'c': {
            char c = static_cast<char>(args.next_int() & 0xFF);
            pad_field(sink, field, std::string_view(&c, 1));
            break;
        }
        case 'd': case 'i': case 'u': case 'x': case 'X':
            put_number(sink, field, *p, args.next_int());
            break;
        // Returns directly, because the step past the conversion character below would carry p
        // beyond the end of the format.
        case '\0':
            // A conversion cut off by the end of the format stays as written.
            sink.put(std::string_view(start, static_cast<std::size_t>(p - start)));
            return sink.finish();
        default:
            // The count includes the unknown character itself: "%5q" is copied as three
            // characters.
            sink.put(std::string_view(start, static_cast<std::size_t>(p - start + 1)));
            break;
        }
        ++p;
    }
    return sink.finish();
}

} // namespace winsys::charset
