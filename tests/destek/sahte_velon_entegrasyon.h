#pragma once
// The smart-integration screens of the fake Velon site: one screen per source at
// "gib530.do?tur=<code>" (and "gib530.do" for the e-archive portal) with its document table,
// its search, download and confirmation windows, its board, credential boxes, messages, credit
// line and connection line, an Excel dump of the ticked rows; and the e-archive query screen
// "ivdEarsivAction.do". What each source answers is scripted per company and code.
//
//   destek::SahteEntegrasyon ent(velon);       // adds the screens and their menu records
//   destek::AenKaynak k;
//   k.belgeler = destek::AenKaynak::belge_uret(3, "GIB2026");
//   k.getir.adimlar = {{"", "Sorgulama başladı"}, {"", "Tüm sorgulamalar tamamlandı"}};
//   ent.kaynak_koy("1001", "gib_efatura_alis", k);
//
// Page actions are recorded as events of the site: "aen_getir" (kod, tarih1, tarih2),
// "aen_arama" (kod, baslangic, bitis, sayfa), "aen_excel" (kod, nolar), "aen_kontrol".
#include "sahte_velon.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>

namespace destek {

// One board line the fetch writes; `temizle` clears the board before it (Velon starts a new one).
struct AenPanoAdimi {
    QString c;
    QString t;
    bool temizle = false;
    int ms = 60;  // pause after the line
};

// Velon's fetch of one screen.
struct AenGetir {
    QList<AenPanoAdimi> adimlar{{QString(), QStringLiteral("Sorgulama başladı")},
                                {QStringLiteral("success"), QStringLiteral("[1/1] 2 adet belge kaydedildi")},
                                {QString(), QStringLiteral("Tüm sorgulamalar tamamlandı.")}};
    bool askida = false;     // after the last line the request stays open for ever
    bool kapat = false;      // after the last line the board goes away (Velon reloaded the screen)
    bool baslamaz = false;   // nothing starts: no board, no request
    QStringList mesajlar;    // messages shown when the fetch is asked for
};

// What one source screen holds and does.
struct AenKaynak {
    QStringList belgeler;     // the `fatura` attribute text of each row (may be invalid JSON)
    int sayfa_boyu = 500;
    bool ekran_takili = false;  // the opening search never ends
    bool liste_takili = false;  // the document search never ends
    QMap<QString, QString> kimlik;  // credential box id → value; a box not named is not on the screen
    QString baglanti;         // text of the connection line (#message); empty: no line
    QString baglanti_sonra;   // the line after the screen's connection re-check
    QStringList mesajlar;     // messages showing when the screen opens
    QString kontor;           // "Kalan kontör sayısı:" value; empty: none
    AenGetir getir;
    QList<QStringList> utts;  // UTTS rows (cells)
    bool utts_mesaji = true;  // the UTTS search tells its count in a message

    // `n` document rows numbered <onek>000000001… dated in September 2026.
    static QStringList belge_uret(int n, const QString& onek = QStringLiteral("GIB2026"), int ilk = 1);
};

// One e-archive row of the query screen.
struct AenIvdSatiri {
    QString fatura_no, vkn, unvan, tarih, tutar;
};

class SahteEntegrasyon {
public:
    explicit SahteEntegrasyon(SahteVelon& velon);
    ~SahteEntegrasyon();

    // Drops every script (call beside `SahteVelon::sifirla`).
    void sifirla();
    // The script of a source; an empty company id serves every company without one of its own.
    void kaynak_koy(const QString& sirket_id, const QString& kod, const AenKaynak& k);
    // The e-archive rows of the range starting on `bas` (dd/MM/yyyy), `sayfa_boyu` per page; the
    // query step then shows `mesaj`.
    void ivd_koy(const QString& bas, const QList<AenIvdSatiri>& satirlar, int sayfa_boyu = 2,
                 const QString& mesaj = QStringLiteral("GİB'den e-arşiv faturaları sorgulandı."));

    // The codes of the menu records added (all twenty).
    static const QStringList& KODLAR();

    struct Ic;

private:
    std::shared_ptr<Ic> ic_;
};

} // namespace destek
