/*
 * Splits vouchers with too many detail lines and renumbers their items in place. fisleri_bol
 * gathers the item indexes of each voucher number, hands their line counts to parcalara_bol and
 * writes the part numbers it gets back into the list. The list is rewritten only after the
 * grouping, which compares the original numbers.
 */
#include "Fis_Ortak/fis_bolme.h"

#include <QHash>

namespace fis_ortak {

std::vector<int> parcalara_bol(const std::vector<int>& blok_satirlari, int sinir) {
    std::vector<int> parca(blok_satirlari.size(), 0);
    long long toplam = 0;
    for (int n : blok_satirlari) toplam += n;
    if (sinir <= 0 || toplam <= sinir) return parca;
    int no = 1;
    long long eldeki = 0;
    for (size_t i = 0; i < blok_satirlari.size(); ++i) {
        // With a limit of 390, blocks of 200, 150 and 100 give parts 1, 1 and 2, since 350 + 100
        // passes it. The eldeki > 0 test lets a block larger than the limit open its part without
        // an empty one before it.
        if (eldeki > 0 && eldeki + blok_satirlari[i] > sinir) {
            ++no;
            eldeki = 0;
        }
        parca[i] = no;
        eldeki += blok_satirlari[i];
    }
    return parca;
}

std::map<QString, int> fisleri_bol(QStringList& nolar, const std::vector<int>& satirlar, int sinir) {
    std::map<QString, int> bolunen;
    if (sinir <= 0) return bolunen;
    QStringList sira;
    QHash<QString, std::vector<qsizetype>> fisler;
    // A voucher's lines mostly follow each other: the previous line's voucher is kept, and the
    // table looked at only when the number changes.
    std::vector<qsizetype>* son = nullptr;
    for (qsizetype i = 0; i < nolar.size(); ++i) {
        if (!son || nolar[i] != nolar[i - 1]) {
            auto it = fisler.find(nolar[i]);
            if (it == fisler.end()) {
                sira << nolar[i];
                it = fisler.insert(nolar[i], {});
            }
            // An insert into a QHash can move its values, so the pointer is taken anew after each
            // one.
            son = &*it;
        }
        son->push_back(i);
    }
    for (const QString& no : sira) {
        const std::vector<qsizetype>& kalemler = fisler[no];
        std::vector<int> boylar;
        boylar.reserve(kalemler.size());
        for (qsizetype i : kalemler) boylar.push_back(satirlar[size_t(i)]);
        const std::vector<int> parca = parcalara_bol(boylar, sinir);
        // The first number is enough to tell: parcalara_bol gives either all zeros or numbers from
        // 1 up.
        if (parca.empty() || parca.front() == 0) continue;
        // One text per part, shared by its lines.
        QString parca_no;
        for (size_t j = 0; j < kalemler.size(); ++j) {
            if (j == 0 || parca[j] != parca[j - 1]) parca_no = no + u'-' + QString::number(parca[j]);
            nolar[kalemler[j]] = parca_no;
        }
        bolunen[no] = parca.back();
    }
    return bolunen;
}

} // namespace fis_ortak
