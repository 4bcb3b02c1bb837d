// The voucher list of Velon's import screen in this document: per voucher its number, the
// class of its result span, its result text and its selection box (1 ticked, 0 not, -1 none);
// null when the document's list holds no voucher.
try {
  var kutu = document.getElementById('scroll');
  if (!kutu) return null;
  var l = kutu.querySelectorAll('.fis-aktarim');
  if (!l.length) return null;
  var d = [];
  for (var i = 0; i < l.length; i++) {
    var f = l[i];
    var no = f.querySelector('#fisNo') || f.querySelector('input.form_Metin_Table02');
    var m = f.querySelector('.message-div');
    var sp = m ? m.querySelector('span') : null;
    var s = f.querySelector('input.secim');
    d.push({no: no ? String(no.value || '').trim() : '',
            sinif: sp ? String(sp.className || '') : '',
            mesaj: m ? String(m.innerText || m.textContent || '') : '',
            secim: s ? (s.checked ? 1 : 0) : -1});
  }
  return d;
} catch (e) {
  return null;
}
