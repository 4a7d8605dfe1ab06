#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace kolvari::fuzz {

// Takes fixed-size values from the front of a fuzzer's input; past its end
// every value is zero. The seed maker writes the same layout.
class ByteCursor {
public:
    ByteCursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <typename T>
    T Take() {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)] = {};
        const std::size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
        if (n > 0) {
            std::memcpy(bytes, data_, n);
        }
        data_ += n;
        size_ -= n;
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    std::string TakeString(std::size_t count) {
        const std::size_t n = size_ < count ? size_ : count;
        std::string text(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        size_ -= n;
        return text;
    }

    std::string Rest() { return TakeString(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Appends `value`'s bytes as ByteCursor::Take reads them.
template <typename T>
void Put(std::string& bytes, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

}  // namespace kolvari::fuzz
