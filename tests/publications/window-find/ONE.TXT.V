The first line of the text.
A phrase that runs over
a line break here.
A link: ^Lclick me=SetVar "haystack" "x"^l and nothing else.
Filler line 1.
Filler line 2.
Filler line 3.
Filler line 4.
Filler line 5.
Filler line 6.
Filler line 7.
Filler line 8.
Filler line 9.
Filler line 10.
Filler line 11.
Filler line 12.
Filler line 13.
Filler line 14.
Filler line 15.
The needle far below.
The last line.
