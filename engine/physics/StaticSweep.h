#pragma once
// Static colliders sorted along the track (+Z) by their near end, so the ones
// around a moving collider are found by a binary search and a short walk: the
// cost follows how many colliders are near, not how long the track is. A cursor
// serves a whole line of movers, taken in z order, with one walk.
// - entries leave at once, leaving a tombstone that is swept out later; one that
//   comes back at the same place (a collider switched off and on) revives its
//   tombstone, others join in batches;
// - an entry that moves is shifted to its new place, so nearby moves stay cheap;
// - entries are expected to be short along z: the search walks back by the
//   longest one, so very long colliders belong elsewhere.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace eng {

class StaticSweep {
public:
    void insert(std::uint32_t id, float minZ, float maxZ);  // at once onto its tombstone, else at commit()
    void erase(std::uint32_t id, float minZ);               // minZ as last inserted or moved
    void move(std::uint32_t id, float oldMinZ, float minZ, float maxZ);
    void commit();  // merges the inserted entries and sweeps out tombstones

    // Every live entry whose [minZ, maxZ] meets [lo, hi], in z order.
    template <class F>
    void forEach(float lo, float hi, F&& f) const {
        const float from = lo - maxLength_;
        auto it = lowerBound(from);
        for (; it != entries_.end() && it->minZ <= hi; ++it)
            if (it->live && it->maxZ >= lo) f(it->id);
    }
    // Answers forEach for many spans at little more than the walks: spans taken in
    // rising `lo` (movers in near-z order) move on from where the last one started
    // instead of searching again. Valid while the sweep is left unchanged.
    class Cursor {
    public:
        explicit Cursor(const StaticSweep& sweep) : sweep_(sweep) {}
        template <class F>
        void forEach(float lo, float hi, F&& f) {
            const Entry* entries = sweep_.entries_.data();
            const std::size_t n = sweep_.entries_.size();
            const float from = lo - sweep_.maxLength_;
            if (!(from >= from_)) at_ = 0;  // went back (or NaN): start over
            from_ = from;
            if (at_ < n && entries[at_].minZ < from) at_ = sweep_.firstFrom(at_ + 1, from);
            for (std::size_t i = at_; i < n && entries[i].minZ <= hi; ++i)
                if (entries[i].live && entries[i].maxZ >= lo) f(entries[i].id);
        }

    private:
        const StaticSweep& sweep_;
        std::size_t at_ = 0;  // first entry at or past from_
        float from_ = -std::numeric_limits<float>::infinity();
    };
    Cursor cursor() const { return Cursor(*this); }

    template <class F>
    void forEachEntry(F&& f) const {
        for (const Entry& e : entries_)
            if (e.live) f(e.id);
    }

    std::size_t size() const { return entries_.size() - dead_; }
    bool hasIncoming() const { return !incoming_.empty(); }

private:
    struct Entry {
        float minZ, maxZ;
        std::uint32_t id;
        bool live;
    };
    std::vector<Entry>::const_iterator lowerBound(float minZ) const;
    // lowerBound(minZ), knowing that no entry before `start` reaches it: a few
    // steps when it is near, a search of the rest when it is not.
    std::size_t firstFrom(std::size_t start, float minZ) const;
    std::size_t find(std::uint32_t id, float minZ, bool live) const;  // index into entries_, or npos
    void recomputeLength();

    std::vector<Entry> entries_;   // sorted by minZ
    std::vector<Entry> incoming_;  // waiting for commit()
    std::size_t dead_ = 0;
    float maxLength_ = 0;  // longest live entry along z, metres
};

}  // namespace eng
