// The result panel's temporary-account confirmation: a screen confirmation that the remaining
// pending rows may stay on the temporary account for this run. Nothing is written anywhere;
// the panel remembers the confirmed movements per rule file while it shows the same company.
#include "Arayuz/ekstre/ekran_sonuc.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

namespace arayuz::ekran_sonuc {

// Treats pending, unskipped rows without a confirmation as open and lets the user confirm or undo
// them, leaving the movement's own fields alone. A confirmation is held twice: as a row index in
// _ekstre_gecici_onayli and as a content identity in _gecici_hafiza under the rule file's key.
// Assigning and undoing change both, then refresh the buttons and run the filter again.
QList<int> EkranSonuc::_ekstre_gecici_kalanlar() const {
    QList<int> l;
    if (!sonuc) return l;
    for (int r = 0; r < sonuc->ekstre_dokumu.size(); ++r) {
        const EkstreSatiri& s = sonuc->ekstre_dokumu[r];
        if (s.bekleyen && s.atlandi.isEmpty() && !_ekstre_gecici_onayli.contains(r)) l << r;
    }
    return l;
}

// An exception while the path or its key is built yields the empty key, so callers carry on under
// that one entry.
QString EkranSonuc::_gecici_anahtar() const {
    try {
        return yol_anahtari(_ekstre_kural_yolu());
    } catch (...) {
        return {};
    }
}

QString EkranSonuc::_gecici_kimlik(const EkstreSatiri& s) {
    return s.tarih.toString(Qt::ISODate).left(10) + u'\x1f' + QString::number(s.tutar, 'f', 2) + u'\x1f' + s.aciklama;
}

void EkranSonuc::_ekstre_gecici_durumu() {
    const int kalan = int(_ekstre_gecici_kalanlar().size());
    const QString kod = sonuc ? sonuc->varsayilan_hesap.first : QString();
    dugme_gecici_at->setText(kalan ? QStringLiteral("Geçici Hesaba At (%1)").arg(kalan) : QStringLiteral("Geçici Hesaba At"));
    if (sonuc)
        dugme_gecici_at->setToolTip(
            QStringLiteral("Kararı verilmemiş ('—') satırların hepsine geçici hesabı yazar: %1.\nSALT EKRAN ONAYIDIR — "
                           "kalıcı kayıt yazılmaz, satır turuncu kalır ve panel yeniden kurulunca '—' döner.")
                .arg(kod.isEmpty() ? QStringLiteral("—") : kod));
    // kod is empty when there is no result, so the short circuit keeps a null sonuc from being
    // read.
    dugme_gecici_at->setEnabled(kalan > 0 && !kod.isEmpty() && !sonuc->salt_denetim);
    const int n = int(_ekstre_gecici_onayli.size());
    dugme_gecici_geri->setText(n ? QStringLiteral("Geçici Atamayı Geri Al (%1)").arg(n)
                                 : QStringLiteral("Geçici Atamayı Geri Al"));
    dugme_gecici_geri->setToolTip(QStringLiteral(
        "Geçici hesaba atılan satırları yeniden boş ('—') yapar. Tabloda bu satırlardan bazılarını seçtiyseniz yalnız "
        "onları, seçim yoksa hepsini geri alır."));
    // True when the button's visibility differs from what n asks for, so the strip is laid out
    // again only on a change.
    if (dugme_gecici_geri->isHidden() == (n > 0)) {
        dugme_gecici_geri->setVisible(n > 0);
        ekstre_dugme_seridi->yeniden_diz();
    }
}

void EkranSonuc::_ekstre_gecici_ata() {
    if (!sonuc || sonuc->varsayilan_hesap.first.isEmpty()) return;
    const QList<int> kalan = _ekstre_gecici_kalanlar();
    QSet<QString>& hafiza = _gecici_hafiza[_gecici_anahtar()];
    for (int r : kalan) {
        _ekstre_gecici_onayli.insert(r);
        hafiza.insert(_gecici_kimlik(sonuc->ekstre_dokumu[r]));
        ekstre_modeli->satir_degisti(r);
    }
    _ekstre_gecici_durumu();
    _ekstre_suz();
    if (!kalan.isEmpty())
        ekstre_notu->setText(QStringLiteral("%1 hareket geçici hesaba (%2 %3) atandı — EKRAN ONAYI, kalıcı kayıt "
                                            "yazılmadı; denetim raporu bunları yine uyarı olarak listeler.")
                                 .arg(QString::number(kalan.size()), sonuc->varsayilan_hesap.first,
                                      sonuc->varsayilan_hesap.second));
}

// Without a list it takes the confirmed rows in the selection, or every confirmed row if the
// selection holds none. A given list is used as it is, so an empty one undoes nothing.
int EkranSonuc::_ekstre_gecici_geri_al(const std::optional<QList<int>>& satirlar) {
    if (!sonuc) return 0;
    QList<int> l;
    if (satirlar) {
        l = *satirlar;
    } else {
        for (int r : _ekstre_secili())
            if (_ekstre_gecici_onayli.contains(r)) l << r;
        if (l.isEmpty()) {
            l = QList<int>(_ekstre_gecici_onayli.cbegin(), _ekstre_gecici_onayli.cend());
            std::sort(l.begin(), l.end());
        }
    }
    const QString anahtar = _gecici_anahtar();
    int n = 0;
    for (int r : l) {
        // Unconfirmed and repeated indices drop out here: with 4 and 7 confirmed, the list 4, 4, 9
        // gives n = 1.
        if (!_ekstre_gecici_onayli.remove(r)) continue;
        ++n;
        if (_gecici_hafiza.contains(anahtar)) _gecici_hafiza[anahtar].remove(_gecici_kimlik(sonuc->ekstre_dokumu[r]));
        ekstre_modeli->satir_degisti(r);
    }
    _ekstre_gecici_durumu();
    _ekstre_suz();
    if (n) ekstre_notu->setText(QStringLiteral("%1 satırın geçici hesap ataması geri alındı — satırlar yeniden boş ('—').").arg(n));
    return n;
}

} // namespace arayuz::ekran_sonuc
