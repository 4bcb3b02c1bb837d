#pragma once
// Zip archives over libzip: listing and reading entries, and writing a new archive
// (deflate, zip64 for large entries) through the atomic writer, whose temporary file
// replaces the target in one step. Also the file-format error type shared by the zip, xlsx
// and xls layers.
#include "Altyapi/atomik_dosya.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace altyapi {

// A file that could not be read or written as the format asks. `cumle()` is a finished
// Turkish sentence for the user; `ayrinti` is the technical detail for the log.
struct DosyaHatasi {
    enum class Tur {
        DosyaYok,      // the file does not exist
        Acilamadi,     // exists but cannot be opened (permissions, locked)
        Bozuk,         // truncated or damaged archive / workbook
        BicimDisi,     // not the expected kind of file at all
        SayfaYok,      // the asked-for worksheet does not exist
        GirdiYok,      // the asked-for archive entry does not exist
        Yazilamadi,    // the output could not be written or replaced
        GecersizDeger, // a value or argument the format cannot hold
        Sifreli,       // protected by a password
        Okunamadi,     // the reader gave up on the file: it stopped, or ran past its time or memory
        OkuyucuYok,    // the reader program for the format is missing or would not start (ayrinti: which)
        Tutuluyor,     // another program holds the output (sharing or lock violation)
        CokBuyuk,      // a part too large to read (size or compression ratio), or memory ran out
        FormulDegeriYok,  // a formula cell holds no calculated value (ayrinti: the sheet and cell, "Sayfa1!B7")
        BaskaTur,      // the file is of another kind than the reader takes (ayrinti: the sentence saying which)
    };
    Tur tur = Tur::Bozuk;
    QString yol;     // the file concerned
    QString ayrinti; // technical detail (library message, entry name, sheet name)

    QString cumle() const;
};

// A value or the error that kept it from being made.
template <class T>
class Sonuc {
public:
    Sonuc(T deger) : v_(std::in_place_index<0>, std::move(deger)) {}
    Sonuc(DosyaHatasi hata) : v_(std::in_place_index<1>, std::move(hata)) {}
    bool tamam() const { return v_.index() == 0; }
    explicit operator bool() const { return tamam(); }
    T& deger() & { return std::get<0>(v_); }
    const T& deger() const& { return std::get<0>(v_); }
    T&& deger() && { return std::get<0>(std::move(v_)); }
    T* operator->() { return &std::get<0>(v_); }
    const T* operator->() const { return &std::get<0>(v_); }
    T& operator*() & { return std::get<0>(v_); }
    const T& operator*() const& { return std::get<0>(v_); }
    const DosyaHatasi& hata() const { return std::get<1>(v_); }

private:
    std::variant<T, DosyaHatasi> v_;
};

// No value, only success or an error.
class Durum {
public:
    Durum() = default;
    Durum(DosyaHatasi hata) : hata_(std::move(hata)) {}
    bool tamam() const { return !hata_.has_value(); }
    explicit operator bool() const { return tamam(); }
    const DosyaHatasi& hata() const { return *hata_; }

private:
    std::optional<DosyaHatasi> hata_;
};

struct ZipGirdisi {
    QString ad;                 // path inside the archive, "/" separated
    quint64 boyut = 0;          // uncompressed size
    quint64 sikistirilmis = 0;  // compressed size
    QDateTime zaman;            // modification time as stored
    bool klasor = false;        // entry names a folder (ends with "/")
    QByteArray ham_ad;          // the name's bytes as stored, in whatever code page the writer used
    bool utf8 = false;          // the name is marked as UTF-8 (general-purpose bit 11); a plain
                                // ASCII name reads the same either way and counts as unmarked
    bool sifreli = false;       // the entry is encrypted (general-purpose bit 0)
};

// One entry read from start to end in pieces (ZipOkuyucu::parca_akisi), for a reader that
// works through a large part without holding all of it. It lives no longer than its reader.
class ZipAkisi {
public:
    ~ZipAkisi();
    ZipAkisi(const ZipAkisi&) = delete;
    ZipAkisi& operator=(const ZipAkisi&) = delete;
    // Up to `n` bytes into `hedef`: the count read, 0 at the end of the entry, -1 on an error
    // (also for more bytes than the entry declares).
    qint64 oku(char* hedef, qint64 n);
    // Reads what is left and closes the entry: success when it held exactly its declared
    // size and its CRC matched, else the error the whole read would have given.
    Durum bitir();

private:
    friend class ZipOkuyucu;
    ZipAkisi() = default;
    void* dosya_ = nullptr;  // zip_file_t*
    QString yol_, ad_;
    quint64 boyut_ = 0, okunan_ = 0;
    std::optional<DosyaHatasi> hata_;
};

// A zip archive opened for reading. The file stays open until the object goes away.
class ZipOkuyucu {
public:
    static Sonuc<std::unique_ptr<ZipOkuyucu>> ac(const QString& yol);
    // Reads an archive held in memory (the bytes are copied).
    static Sonuc<std::unique_ptr<ZipOkuyucu>> bellekten_ac(const QByteArray& icerik,
                                                           const QString& ad = {});
    ~ZipOkuyucu();
    ZipOkuyucu(const ZipOkuyucu&) = delete;
    ZipOkuyucu& operator=(const ZipOkuyucu&) = delete;

    // Entry names come from the archive as they are: pass them through
    // `guvenli_alt_yol` (yol_korumasi.h) before they become paths on disk.
    const std::vector<ZipGirdisi>& girdiler() const { return girdiler_; }
    QStringList adlar() const;
    bool var_mi(const QString& ad) const;
    // The whole entry in memory; at most `sinir` bytes (a larger entry is a CokBuyuk error).
    Sonuc<QByteArray> oku(const QString& ad, quint64 sinir = 1ull << 31) const;
    // A part of an Office package (xlsx): refused as CokBuyuk, before anything is read,
    // above PARCA_SINIRI bytes or, past PARCA_ORAN_ESIGI bytes, more than PARCA_ORANI times
    // its compressed size.
    Sonuc<QByteArray> parca_oku(const QString& ad) const;
    // The same part (and the same refusals) as a stream of pieces. One stream at a time per
    // reader; the reader's other calls wait until it is done.
    Sonuc<std::unique_ptr<ZipAkisi>> parca_akisi(const QString& ad) const;
    static constexpr quint64 PARCA_SINIRI = 256ull << 20;
    static constexpr quint64 PARCA_ORANI = 200;
    static constexpr quint64 PARCA_ORAN_ESIGI = 1ull << 20;
    // The first `n` bytes (fewer when the entry is shorter) of the entry at position `sira` of
    // `girdiler()`, read without writing anything: enough to tell what the entry holds before
    // it is extracted.
    Sonuc<QByteArray> bas_oku(size_t sira, qint64 n) const;
    // Streams an entry to a file on disk (through a temporary file and a replace).
    Durum disari_yaz(const QString& ad, const QString& hedef_dosya) const;
    // The same for the entry at position `sira` of `girdiler()` (an archive may hold two
    // entries of one name). An entry the reader cannot open for its compression method or
    // encryption is a Sifreli error with the reader's reason. `gecici`: the target lies in a
    // throw-away work folder, so nothing waits for the disk.
    enum class Hedef { Kalici, Gecici };
    Durum disari_yaz(size_t sira, const QString& hedef_dosya, Hedef hedef = Hedef::Kalici) const;
    const QString& yol() const { return yol_; }

private:
    ZipOkuyucu() = default;
    struct Ic;
    std::unique_ptr<Ic> ic_;
    QString yol_;
    std::vector<ZipGirdisi> girdiler_;
    QHash<QString, qint64> indeksler_;
    std::optional<qint64> indeks(const QString& ad) const;
    friend Sonuc<std::unique_ptr<ZipOkuyucu>> girdileri_topla(std::unique_ptr<ZipOkuyucu>, void*, const QString&);
};

// Raw deflate data of one entry's middle, compressed while it is made (a worksheet's rows)
// so that the entry's text is never held whole. It ends on a byte boundary without a final
// block, so the entry's beginning and end, compressed when the archive is written, join it.
struct DeflateParcasi {
    QByteArray veri;      // compressed bytes
    quint32 crc = 0;      // CRC-32 of the uncompressed bytes
    qint64 boyut = 0;     // uncompressed size
};

// Compresses text in pieces into a DeflateParcasi, at the archive writer's level.
class DeflateYazici {
public:
    DeflateYazici();
    ~DeflateYazici();
    DeflateYazici(const DeflateYazici&) = delete;
    DeflateYazici& operator=(const DeflateYazici&) = delete;

    void ekle(const char* veri, qsizetype uzunluk);
    // Everything added so far; the writer starts again empty.
    DeflateParcasi bitir();

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// Writes a new archive. Entries are gathered, then `kapat` compresses them straight into
// the atomic writer's temporary file beside the target (named after the target and
// `gecici_ek`, unique to this write) and replaces the target with it; until then (and
// when anything fails) the previous target stays as it was. Files added with
// `ekle_dosya` are read at `kapat`, so they must stay in place until then. A held target
// gives a Tutuluyor error, any other failure Yazilamadi with the system's reason.
class ZipYazici {
public:
    enum class Sikistirma { Deflate, Yok };

    explicit ZipYazici(QString hedef, QString gecici_ek = QStringLiteral(".tmp"));
    ~ZipYazici();  // without `kapat`, nothing is written
    ZipYazici(const ZipYazici&) = delete;
    ZipYazici& operator=(const ZipYazici&) = delete;

    // Each returns false (and keeps the first error in `hata()`) when the entry cannot be
    // added; later calls then do nothing and `kapat` reports the error.
    bool ekle_bayt(const QString& ad, const QByteArray& veri, const QDateTime& zaman = {},
                   Sikistirma s = Sikistirma::Deflate);
    bool ekle_dosya(const QString& ad, const QString& dosya_yolu, Sikistirma s = Sikistirma::Deflate);
    // A deflated entry of the text `on`, then the already compressed `orta`, then `son`.
    bool ekle_parcali(const QString& ad, QByteArrayView on, const DeflateParcasi& orta, QByteArrayView son,
                      const QDateTime& zaman = {});
    bool ekle_klasor(const QString& ad);

    // Writes and replaces the target. `yer_degistir` replaces the platform rename (tests).
    // A second call, or adding after it, is an error and leaves the written target alone.
    Durum kapat(const YerDegistirici& yer_degistir = {});
    // Drops everything; the target is not touched.
    void vazgec();

    const std::optional<DosyaHatasi>& hata() const { return hata_; }
    const QString& hedef() const { return hedef_; }

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
    QString hedef_;
    QString gecici_ek_;
    std::optional<DosyaHatasi> hata_;
    bool kapandi_ = false;  // after a successful kapat, nothing more is written
    bool ac_();
    bool ekle_(const QString& ad, void* kaynak, const QDateTime& zaman, Sikistirma s);
};

} // namespace altyapi
