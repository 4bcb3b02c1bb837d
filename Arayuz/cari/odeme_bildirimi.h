#pragma once
// The payment notice ("ÖDEME BİLDİRİMİ") of a payment card as rich text, its document name and
// its file names. Plain functions: the payment card dialog feeds them its current card.
#include "Cekirdek/cari/musteri_cari.h"

#include <QDate>
#include <QString>

namespace arayuz::cari {

struct BildirimGirdisi {
    QString belge_adi;     // the addressee: notice name, group name or joined short names
    QString kimlik;        // printed only for a single card with a 10-digit tax number
    QString buro;          // the office's payee name, or empty
    QString odeme_bilgisi; // the office IBAN line, or empty
    QString ad;            // the client's display name (names the first section of a group)
    QDate bugun;           // the issue date
};

// The notice as rich text without outside resources; every data text escaped.
QString odeme_bildirimi_html(const cekirdek::musteri_cari::OdemeKarti& kart, const BildirimGirdisi& g);
// The first two blank-separated words of a name.
QString _kisa(const QString& ad);
// The document name of the card: the client's stored notice name (else `ad`) for a single card;
// the group name, else the short forms of the section names joined by " · ", for a group card.
QString odeme_belge_adi(const cekirdek::musteri_cari::OdemeKarti& kart, const altyapi::Json& veri, const QString& kimlik,
                        const QString& ad);
// "<name>_<kind>_<YYYY>-<MM>.<ext>": the document name made safe and cut to 40 characters,
// "Grup_Odeme" for a group card, else "Odeme".
QString odeme_dosya_adi(const QString& belge_adi, bool grup, int yil, int ay, const QString& uzanti);

} // namespace arayuz::cari
