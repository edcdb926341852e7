// Keeps the library non-empty until its first service lands.
namespace { [[maybe_unused]] constexpr int kPlaceholder = 0; }
