^C^BAbout the tour^b^c
This window floats beside the tour: move it, size it by its corner, scroll it. It was laid out when it opened, in the font the publication set with SetFont.

Its links work as on the pages: ^Lgo to the start=GotoFirstPage^l runs a script, ^Lthe last words=:last^l jumps to an anchor, and ^Lclose this window=CloseWindow ""^l closes it with the picture beside it.

Find searches the whole publication: its text windows, the texts buttons open, like this one, and text objects. Try it with a word such as Jupiter.

^Mlast^m^BThe last words^b
The tour is a publication like any other: its pages, scripts and texts are in samples/tour.
