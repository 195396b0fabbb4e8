Help text.
Help holds a needle too.
