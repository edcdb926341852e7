// Keeps the library non-empty until its first object kind lands.
namespace { [[maybe_unused]] constexpr int kPlaceholder = 0; }
