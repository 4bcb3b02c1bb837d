#pragma once
// The one atomic-replace writer: the content goes to a temporary file in the target's
// folder, is flushed to disk, then replaces the target in one step, and the folder is
// flushed after it. A failure leaves the previous target byte-identical. Writers of one
// path inside this process are serialised.
//
// Every write has its own temporary name, `<target><gecici_ek>.<10 letters/digits>`, created
// exclusively and held (locked) by its writer until the replace. Each writer first clears
// the temporaries that earlier writers of the same target left behind (a killed process):
// one that no writer holds any more, the bare `<target><gecici_ek>` of older versions and
// other `<target><gecici_ek>.*` leftovers once they are a minute old; and the unique
// temporaries (".tmp", ".yeni", ".kto_tmp") of any other target in the same folder that no
// writer holds, so a killed writer's file goes with the next write into that folder. A live
// temporary of a concurrent writer is never touched.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace altyapi {

// Why the system refused to write or replace a file.
struct SistemHatasi {
    enum class Tur : quint8 {
        Yok,        // no error
        Tutuluyor,  // another program holds the file (a sharing or lock violation; Windows only)
        Erisim,     // access denied, or the file is busy
        Diger,      // anything else: a folder in the way, no such folder, a full disk ...
    };
    Tur tur = Tur::Yok;
    QString neden;  // the system's reason (`sistem_nedeni`: a Turkish sentence for the common ones)

    SistemHatasi() = default;
    SistemHatasi(Tur t, QString n) : tur(t), neden(std::move(n)) {}
    // A reason without a kind (replacers given by callers and tests): empty text is success.
    SistemHatasi(const QString& n) : tur(n.isEmpty() ? Tur::Yok : Tur::Diger), neden(n) {}

    bool hata_var() const { return tur != Tur::Yok; }
    bool tutuluyor() const { return tur == Tur::Tutuluyor; }
};

struct YazmaSonucu {
    bool tamam = false;
    QString hata;  // when !tamam: the system's reason (`sistem_nedeni`), also for the log
    SistemHatasi::Tur tur = SistemHatasi::Tur::Yok;  // the kind of the failure
    explicit operator bool() const { return tamam; }
    bool tutuluyor() const { return tur == SistemHatasi::Tur::Tutuluyor; }
};

// A file that another program holds open, so that it could not be written or read: a
// sharing or lock violation on Windows, access refused (EACCES, EPERM, EBUSY) here. Engines
// raise it where such a write fails; the core turns it into its sentence that asks to close
// the file. `what()` is the system's text with the path.
class AcikDosyaHatasi : public std::runtime_error {
public:
    AcikDosyaHatasi(QString yol, QString neden);
    const QString& yol() const noexcept { return yol_; }
    const QString& neden() const noexcept { return neden_; }
    // "<the system's reason>: <path>" (native separators).
    QString sistem_metni() const;

private:
    QString yol_;
    QString neden_;
};

// Whether a failure of that kind counts as a file held open by another program.
bool acik_tutuluyor(SistemHatasi::Tur tur);
inline bool acik_tutuluyor(const YazmaSonucu& s) { return !s.tamam && acik_tutuluyor(s.tur); }
// Raises AcikDosyaHatasi for `yol` when the write failed because the file is held open.
void tutuluyorsa_at(const QString& yol, const YazmaSonucu& s);

// Test hook, process-wide: every replace of `yol` by this writer fails as a file held open by
// another program would (the platform's kind and text), until the hook is set to another path
// or cleared with an empty one.
void tutulan_yol_kancasi(const QString& yol);

// Raises AcikDosyaHatasi when `yol` is an existing file that cannot be opened for reading (held
// by another program, or named by the hook above); a missing file passes. Readers call it
// where a held input must be told apart from a damaged one.
void okunabilir_sart(const QString& yol);

// `gecici_ek` names the temporary file after the target (".tmp", ".yeni", ...).
// `yer_degistir` may be given to replace the platform rename (tests inject failures; the
// core retries on held files through it). It returns no error on success.
using YerDegistirici = std::function<SistemHatasi(const QString& gecici, const QString& hedef)>;

YazmaSonucu atomik_yaz(const QString& hedef, const QByteArray& icerik,
                       const QString& gecici_ek = QStringLiteral(".tmp"),
                       const YerDegistirici& yer_degistir = {});

// Clears what killed writers of `hedef` left behind, by the rule every writer applies before
// its own write: temporaries `<target><gecici_ek>.<ek>` that no writer holds any more, and
// other `<target><gecici_ek>[.*]` leftovers once they are a minute old. The temporary of a
// live writer, and the target itself, are never touched. Never waits for a writer.
void birakilan_gecicileri_sil(const QString& hedef, const QString& gecici_ek = QStringLiteral(".tmp"));

// Replaces `hedef` with `gecici` in one step (rename over an existing file), with the kind
// of the refusal.
SistemHatasi yerine_koy_ayrintili(const QString& gecici, const QString& hedef);
// The same; an empty string on success, else the system's error text.
QString yerine_koy(const QString& gecici, const QString& hedef);

// Serialises writers of one path inside this process (the lock is per absolute path).
class YolKilidi {
public:
    explicit YolKilidi(const QString& yol);
    ~YolKilidi();
    YolKilidi(const YolKilidi&) = delete;
    YolKilidi& operator=(const YolKilidi&) = delete;

private:
    void* kilit_;
};

// The writer behind `atomik_yaz`, for content written in pieces (archives): `ac` clears
// stale temporaries and creates this write's own; `yaz` and `konuma_git` fill it; `tamamla`
// flushes it, replaces the target and flushes the folder. Dropped before `tamamla` (or
// after a failure), the temporary file is removed and the target stays as it was.
class AtomikYazici {
public:
    explicit AtomikYazici(QString hedef, QString gecici_ek = QStringLiteral(".tmp"));
    ~AtomikYazici();
    AtomikYazici(const AtomikYazici&) = delete;
    AtomikYazici& operator=(const AtomikYazici&) = delete;

    bool ac();
    bool yaz(const char* veri, qint64 uzunluk);
    bool yaz(const QByteArray& veri) { return yaz(veri.constData(), veri.size()); }
    qint64 konum() const;
    qint64 boyut() const;
    bool konuma_git(qint64 konum);
    YazmaSonucu tamamla(const YerDegistirici& yer_degistir = {});
    void vazgec();
    // For files in a throw-away work folder: the replace stays atomic, but nothing waits for
    // the disk (no file or folder sync).
    void diske_esitlemeden() { esitle_ = false; }

    bool acik() const;
    const QString& gecici() const { return gecici_; }
    // The first failure so far (tamam = true while there is none).
    const YazmaSonucu& sonuc() const { return sonuc_; }

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
    QString hedef_;
    QString ek_;
    QString gecici_;
    YazmaSonucu sonuc_{true, {}, SistemHatasi::Tur::Yok};
    bool esitle_ = true;
    bool hata_(SistemHatasi::Tur tur, const QString& neden);
};

} // namespace altyapi
