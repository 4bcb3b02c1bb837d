// The `beyan` attribute text of every row of the declaration table, in table order.
var d = window.frames['frm3'].document;
var tb = d.getElementById('beyannameler-tbody') || d.querySelector('.beyannameler-tbody');
var l = [];
if (!tb) return l;
var r = tb.querySelectorAll('tr[beyan]');
for (var i = 0; i < r.length; i++) l.push(String(r[i].getAttribute('beyan')));
return l;
