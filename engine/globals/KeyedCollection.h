#pragma once
// An ordered list of items with optional unique keys compared without regard
// to case: the collection every table of the game lives in (children, states,
// sounds, scripts, frames, the global tables). A collection may tell of every
// change of what it holds (an item added or removed) through its Changes
// type's Changed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/globals/Text.h"

struct NoChangeTold {
    static void Changed() {}
};

template <class T, class Changes = NoChangeTold>
class KeyedCollection {
public:
    struct Entry {
        std::optional<std::string> key;
        T value;
    };

    // Appends an item without a key.
    void Add(T value)
    {
        m_entries.push_back(Entry{std::nullopt, std::move(value)});
        if (m_entries.size() == kSearchedInOrderUpTo + 1)
            RebuildIndex();
        Changed();
    }

    // Appends an item under a key. A key already present (in any case) is
    // refused: the collection is unchanged and false is returned, so that the
    // caller decides what follows.
    bool Add(T value, std::string_view key)
    {
        if (IndexOf(key))
            return false;
        m_entries.push_back(Entry{std::string(key), std::move(value)});
        if (m_entries.size() == kSearchedInOrderUpTo + 1)
            RebuildIndex();
        else if (IsIndexed())
            m_index.emplace(Text::Fold(key), m_entries.size() - 1);
        Changed();
        return true;
    }

    // The first item under key, or nullptr.
    T* Find(std::string_view key)
    {
        const std::optional<std::size_t> index = IndexOf(key);
        return index ? &m_entries[*index].value : nullptr;
    }
    const T* Find(std::string_view key) const
    {
        const std::optional<std::size_t> index = IndexOf(key);
        return index ? &m_entries[*index].value : nullptr;
    }
    bool Contains(std::string_view key) const { return IndexOf(key).has_value(); }

    // Position (0-based) of the item under key.
    std::optional<std::size_t> IndexOf(std::string_view key) const
    {
        if (!IsIndexed()) {
            for (std::size_t i = 0; i < m_entries.size(); ++i)
                if (m_entries[i].key && Text::EqualsNoCase(*m_entries[i].key, key))
                    return i;
            return std::nullopt;
        }
        auto found = m_index.find(Text::Fold(key));
        if (found == m_index.end())
            return std::nullopt;
        return found->second;
    }

    std::size_t Count() const { return m_entries.size(); }
    // A number that moves on at every item added or removed.
    std::uint64_t ChangeCount() const { return m_nChanges; }
    bool IsEmpty() const { return m_entries.empty(); }

    T& At(std::size_t index) { return m_entries.at(index).value; }
    const T& At(std::size_t index) const { return m_entries.at(index).value; }
    const std::optional<std::string>& KeyAt(std::size_t index) const { return m_entries.at(index).key; }

    void RemoveAt(std::size_t index)
    {
        if (index >= m_entries.size())
            return;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        RebuildIndex();
        Changed();
    }
    bool Remove(std::string_view key)
    {
        auto index = IndexOf(key);
        if (!index)
            return false;
        RemoveAt(*index);
        return true;
    }
    void Clear()
    {
        m_entries.clear();
        m_index.clear();
        Changed();
    }

    // A copy of the items, for walks whose steps may change the collection.
    std::vector<T> Snapshot() const
    {
        std::vector<T> items;
        items.reserve(m_entries.size());
        for (const Entry& entry : m_entries)
            items.push_back(entry.value);
        return items;
    }

    // Iterates the items (not the keys) in order.
    class iterator {
    public:
        using Inner = typename std::vector<Entry>::iterator;
        explicit iterator(Inner inner) : m_inner(inner) {}
        T& operator*() const { return m_inner->value; }
        T* operator->() const { return &m_inner->value; }
        iterator& operator++()
        {
            ++m_inner;
            return *this;
        }
        bool operator==(const iterator& other) const { return m_inner == other.m_inner; }

    private:
        Inner m_inner;
    };
    class const_iterator {
    public:
        using Inner = typename std::vector<Entry>::const_iterator;
        explicit const_iterator(Inner inner) : m_inner(inner) {}
        const T& operator*() const { return m_inner->value; }
        const T* operator->() const { return &m_inner->value; }
        const_iterator& operator++()
        {
            ++m_inner;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_inner == other.m_inner; }

    private:
        Inner m_inner;
    };
    iterator begin() { return iterator(m_entries.begin()); }
    iterator end() { return iterator(m_entries.end()); }
    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }

private:
    // Keys are unique without regard to case, so the first equal key found
    // in order is the one the index would give: a table this small (most
    // of an object's states, sounds, scripts and frames, a script's
    // variables) is searched so and keeps no index.
    static constexpr std::size_t kSearchedInOrderUpTo = 8;
    bool IsIndexed() const { return m_entries.size() > kSearchedInOrderUpTo; }

    void Changed()
    {
        ++m_nChanges;
        Changes::Changed();
    }

    void RebuildIndex()
    {
        m_index.clear();
        if (!IsIndexed())
            return;
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].key)
                m_index.emplace(Text::Fold(*m_entries[i].key), i);
    }

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
    std::uint64_t m_nChanges = 0;
};
