// Ticks exactly the given rows: every row of the declaration table with a `beyan` attribute
// gets its input.checks box ticked when the beyanOid of its parsed attribute is in the list,
// unticked otherwise. Answers the number ticked.
// arguments: [ids as text].
var d = window.frames['frm3'].document;
var tb = d.getElementById('beyannameler-tbody') || d.querySelector('.beyannameler-tbody');
if (!tb) return 0;
var istenen = {};
for (var i = 0; i < arguments[0].length; i++) istenen[String(arguments[0][i])] = true;
var r = tb.querySelectorAll('tr[beyan]'), n = 0;
for (var j = 0; j < r.length; j++) {
  var k = r[j].querySelector('input.checks');
  if (!k) continue;
  var oid = null;
  try { var b = JSON.parse(r[j].getAttribute('beyan')); oid = b && b.beyanOid != null ? String(b.beyanOid) : null; } catch (e) {}
  var sec = oid !== null && istenen[oid] === true;
  k.checked = sec;
  if (sec) n++;
}
return n;
