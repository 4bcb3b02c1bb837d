// The cell texts of every document-table row that carries a `fisutts` attribute.
var l = document.querySelectorAll('.tab-1 .data-table tr'), r = [];
for (var i = 0; i < l.length; i++) {
  if (!l[i].hasAttribute('fisutts')) continue;
  var h = l[i].querySelectorAll('td'), s = [];
  for (var j = 0; j < h.length; j++) s.push(String(h[j].innerText || h[j].textContent || '').replace(/\s+/g, ' ').trim());
  r.push(s);
}
return r;
