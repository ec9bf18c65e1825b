/*
 * Packs consent choices into the bit strings that ad SDKs read, and reads a TC string's core back.
 * encode and gppUsNational append fields to a BitWriter, which turns its bits into base64url at
 * the end; decode takes them off a BitReader. The fields carry no markers, so a change to the
 * order or widths in encode must be matched in decode. No state is kept between calls.
 */
#include "ads/mediation/ConsentStrings.h"

#include <algorithm>

namespace ads::consent_strings {
namespace {

// A letter's index is its 6-bit value: 'C' is 2, so a TC string of version 2 starts with "C".
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Bits as a text of '0' and '1', the form the in-app keys use too.
class BitWriter {
  public:
    // Highest bit first: put(5, 6) appends 000101. Bits above the width are dropped without a
    // word, so values have to fit their field beforehand.
    void put(std::uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) bits_ += ((value >> i) & 1) ? '1' : '0';
    }
    // Appended as they are, with no length check: a flag text of the wrong length shifts each
    // field after it.
    void put(const std::string& flags) { bits_ += flags; }
    // A vendor list as a bitfield up to its highest id (IAB's decoders read ranges too).
    void vendors(const std::vector<int>& ids) {
        // Ids {2, 5} give 5 in 16 bits, the 0 bit, then 01001. Order and duplicates in the list
        // make no difference; an empty list is 17 zeros. Ids start at 1 and must fit 16 bits.
        const int max = ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
        put(static_cast<std::uint64_t>(max), 16);
        put(0, 1);  // a bitfield, not ranges
        for (int id = 1; id <= max; ++id)
            bits_ += std::find(ids.begin(), ids.end(), id) != ids.end() ? '1' : '0';
    }
    // Base64url without padding of the bits, made whole bytes with zeros.
    std::string text() const {
        std::string bits = bits_;
        // Bytes first, then 6-bit letters, so that the loop below never reads past the end: 62
        // bits grow to 64, then to 66, which makes 11 letters.
        bits.resize((bits.size() + 7) / 8 * 8, '0');
        bits.resize((bits.size() + 5) / 6 * 6, '0');
        std::string out;
        for (std::size_t i = 0; i < bits.size(); i += 6) {
            int v = 0;
            for (std::size_t j = 0; j < 6; ++j) v = v << 1 | (bits[i + j] == '1' ? 1 : 0);
            out += kAlphabet[static_cast<std::size_t>(v)];
        }
        return out;
    }

  private:
    std::string bits_;
};

// Takes fields off the front of a decoded text. Reading past the end gives zeros and sets short_,
// which stays set, so a caller can read a whole layout and ask whole() once at the end.
class BitReader {
  public:
    // False when the text has a letter outside base64url.
    bool read(std::string_view text) {
        for (char c : text) {
            const auto v = kAlphabet.find(c);
            if (v == std::string_view::npos) return false;
            for (int i = 5; i >= 0; --i) bits_ += ((v >> i) & 1) ? '1' : '0';
        }
        return true;
    }
    std::uint64_t get(int width) {
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) {
            bool bit = false;
            if (at_ < bits_.size())
                bit = bits_[at_++] == '1';
            else
                short_ = true;
            v = v << 1 | (bit ? 1 : 0);
        }
        return v;
    }
    bool flag() { return get(1) != 0; }
    std::string flags(int n) {
        std::string v;
        for (int i = 0; i < n; ++i) v += flag() ? '1' : '0';
        return v;
    }
    // Reads both forms of a vendor list, though BitWriter writes just the bitfield: another
    // encoder may have used ranges. The bit after the highest id picks the form, 0 for a bitfield.
    std::vector<int> vendors() {
        const int max = static_cast<int>(get(16));
        std::vector<int> ids;
        if (!flag()) {
            for (int id = 1; id <= max; ++id)
                if (flag()) ids.push_back(id);
            return ids;
        }
        const int entries = static_cast<int>(get(12));
        // Stopping at the first missing bit keeps a cut text from running through up to 4095 empty
        // entries.
        for (int e = 0; e < entries && !short_; ++e) {
            const bool range = flag();
            const int first = static_cast<int>(get(16));
            const int last = range ? static_cast<int>(get(16)) : first;
            // The highest id bounds each range: with max 4, a range 3 to 5 adds 3 and 4. A range
            // whose last id is below its first adds nothing.
            for (int id = first; id <= last && id <= max; ++id) ids.push_back(id);
        }
        return ids;
    }
    // Whether every read found its bits.
    bool whole() const { return !short_; }

  private:
    std::string bits_;
    std::size_t at_ = 0;
    bool short_ = false;
};

// Each letter is its distance from 'A' in 6 bits: "DE" is 3 and 4. A missing letter, or one
// outside A-Z, is written as 'A', so the field keeps its 12 bits.
void putLetters(BitWriter& w, const std::string& two) {
    for (std::size_t i = 0; i < 2; ++i) {
        const char c = i < two.size() ? two[i] : 'A';
        w.put(static_cast<std::uint64_t>(c >= 'A' && c <= 'Z' ? c - 'A' : 0), 6);
    }
}

std::string getLetters(BitReader& r) {
    std::string two;
    // Six bits can hold up to 63, so values above 25 are read as 'Z' to stay within letters.
    for (int i = 0; i < 2; ++i)
        two += static_cast<char>('A' + std::min<std::uint64_t>(r.get(6), 25));
    return two;
}

}  // namespace

std::string encode(const TcModel& m) {
    BitWriter core;
    core.put(2, 6);
    core.put(static_cast<std::uint64_t>(m.created), 36);
    core.put(static_cast<std::uint64_t>(m.lastUpdated), 36);
    core.put(static_cast<std::uint64_t>(m.cmpId), 12);
    core.put(static_cast<std::uint64_t>(m.cmpVersion), 12);
    core.put(static_cast<std::uint64_t>(m.consentScreen), 6);
    putLetters(core, m.consentLanguage);
    core.put(static_cast<std::uint64_t>(m.vendorListVersion), 12);
    core.put(static_cast<std::uint64_t>(m.policyVersion), 6);
    core.put(m.isServiceSpecific, 1);
    core.put(m.useNonStandardTexts, 1);
    core.put(m.specialFeatureOptIns);
    core.put(m.purposeConsents);
    core.put(m.purposeLegitimateInterests);
    core.put(m.purposeOneTreatment, 1);
    putLetters(core, m.publisherCC);
    core.vendors(m.vendorConsents);
    core.vendors(m.vendorLegitimateInterests);
    core.put(0, 12);  // no publisher restrictions
    BitWriter disclosed;
    disclosed.put(1, 3);  // segment type: disclosed vendors
    disclosed.vendors(m.disclosedVendors);
    return core.text() + "." + disclosed.text();
}

// Cuts the text at the first '.', which is not a base64url letter and would make read fail.
// disclosedVendors therefore stays empty, and a decoded model differs from the encoded one if that
// named vendors.
std::optional<TcModel> decode(std::string_view text) {
    BitReader r;
    if (text.empty() || !r.read(text.substr(0, text.find('.')))) return std::nullopt;
    TcModel m;
    if (r.get(6) != 2) return std::nullopt;
    m.created = static_cast<std::int64_t>(r.get(36));
    m.lastUpdated = static_cast<std::int64_t>(r.get(36));
    m.cmpId = static_cast<int>(r.get(12));
    m.cmpVersion = static_cast<int>(r.get(12));
    m.consentScreen = static_cast<int>(r.get(6));
    m.consentLanguage = getLetters(r);
    m.vendorListVersion = static_cast<int>(r.get(12));
    m.policyVersion = static_cast<int>(r.get(6));
    m.isServiceSpecific = r.flag();
    m.useNonStandardTexts = r.flag();
    m.specialFeatureOptIns = r.flags(12);
    m.purposeConsents = r.flags(24);
    m.purposeLegitimateInterests = r.flags(24);
    m.purposeOneTreatment = r.flag();
    m.publisherCC = getLetters(r);
    m.vendorConsents = r.vendors();
    m.vendorLegitimateInterests = r.vendors();
    // The count of publisher restrictions is dropped, but reading it makes a text that ends before
    // it fail the check below.
    r.get(12);
    if (!r.whole()) return std::nullopt;
    return m;
}

std::string usPrivacy(bool optedOut) {
    return optedOut ? "1YYN" : "1YNN";
}

// The header's 30 bits come out as "DBABLA" whatever the choice; just the three opt-out fields in
// the section depend on it.
std::string gppUsNational(bool optedOut) {
    BitWriter header;
    header.put(3, 6);        // type: header
    header.put(1, 6);        // version
    header.put(1, 12);       // one range of section ids
    header.put(0, 1);        // a single id
    header.put(0b01011, 5);  // 7 in Fibonacci code (2 + 5, then the closing 1)
    BitWriter section;
    // Two-bit fields, where 0 means not applicable: "did not opt out" has to be written as 2, not
    // 0.
    const std::uint64_t optOut = optedOut ? 1 : 2;  // 1: opted out, 2: did not
    section.put(1, 6);                              // version
    for (int notice = 0; notice < 4; ++notice)
        section.put(1, 2);  // sharing, sale, sharing
                            // opt-out, targeted ads
    section.put(0, 2);      // sensitive data: not processed
    section.put(0, 2);
    for (int i = 0; i < 3; ++i) section.put(optOut, 2);  // sale, sharing, targeted advertising
    section.put(0, 24);  // sensitive data processing, twelve categories: not applicable
    section.put(0, 4);   // known child's sensitive data
    section.put(0, 2);   // personal data consents
    section.put(2, 2);   // not an MSPA covered transaction
    section.put(0, 2);
    section.put(0, 2);
    return header.text() + "~" + section.text();
}

}  // namespace ads::consent_strings
