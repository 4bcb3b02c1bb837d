// The E-Bildirge sending screen's workplaces: once the content frame's document is complete and
// the box AY exists, the trimmed text of the second cell of every row of the first
// table.data-table that has more than one cell, empty texts left out; else null.
try {
  var d = window.frames['frm3'].document;
  if (d.readyState !== 'complete') return null;
  if (!d.getElementById('AY') && !d.getElementsByName('AY').length) return null;
  var t = d.querySelector('table.data-table');
  if (!t) return null;
  var adlar = [];
  var r = t.querySelectorAll('tr');
  for (var i = 0; i < r.length; i++) {
    var h = r[i].querySelectorAll('td');
    if (h.length <= 1) continue;
    var a = String(h[1].innerText || h[1].textContent || '').trim();
    if (a) adlar.push(a);
  }
  return adlar;
} catch (e) {
  return null;
}
