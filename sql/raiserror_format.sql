-- RAISERROR's message of SQL Server for PostgreSQL: the format with its
-- arguments put in as SQL Server puts them in. A converted RAISERROR whose
-- format is in a variable calls it with the arguments as text:
--
--   RAISE EXCEPTION '%', raiserror_format(v_fmt, vid::TEXT, vwho::TEXT);
--
-- Placeholders: %[flags][width][.precision][h|l|I64]type, flags - + 0 blank #,
-- width and precision a number or * (taken from the arguments), types
-- d i u o x X s; %% is a %. A missing or NULL argument prints (null).
-- Load this file once into the database that runs the converted routines
-- (psql -d yourdb -f sql/raiserror_format.sql); loading it again replaces it.

CREATE OR REPLACE FUNCTION raiserror_format(format_text text, VARIADIC args text[] DEFAULT '{}')
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  result text := '';
  i integer := 1;
  j integer;
  n integer := coalesce(length(format_text), 0);
  next_arg integer := 1;
  c text;
  flags text;
  width integer;
  prec integer;
  kind text;
  wide boolean;
  arg text;
  num numeric;
  digits text;
  sign text;
  prefix text;
  piece text;
BEGIN
  IF format_text IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE i <= n LOOP
    c := substr(format_text, i, 1);
    IF c <> '%' THEN
      result := result || c;
      i := i + 1;
      CONTINUE;
    END IF;
    IF substr(format_text, i + 1, 1) = '%' THEN
      result := result || '%';
      i := i + 2;
      CONTINUE;
    END IF;
    j := i + 1;
    flags := '';
    WHILE j <= n AND strpos('-+0 #', substr(format_text, j, 1)) > 0 LOOP
      flags := flags || substr(format_text, j, 1);
      j := j + 1;
    END LOOP;
    width := NULL;
    IF substr(format_text, j, 1) = '*' THEN
      width := CASE WHEN next_arg <= coalesce(array_length(args, 1), 0) THEN args[next_arg]::integer END;
      next_arg := next_arg + 1;
      j := j + 1;
    ELSE
      WHILE j <= n AND substr(format_text, j, 1) BETWEEN '0' AND '9' LOOP
        width := coalesce(width, 0) * 10 + substr(format_text, j, 1)::integer;
        j := j + 1;
      END LOOP;
    END IF;
    prec := NULL;
    IF substr(format_text, j, 1) = '.' THEN
      j := j + 1;
      prec := 0;
      IF substr(format_text, j, 1) = '*' THEN
        prec := CASE WHEN next_arg <= coalesce(array_length(args, 1), 0) THEN args[next_arg]::integer END;
        next_arg := next_arg + 1;
        j := j + 1;
      ELSE
        WHILE j <= n AND substr(format_text, j, 1) BETWEEN '0' AND '9' LOOP
          prec := prec * 10 + substr(format_text, j, 1)::integer;
          j := j + 1;
        END LOOP;
      END IF;
    END IF;
    wide := false;
    IF substr(format_text, j, 3) = 'I64' THEN
      wide := true;
      j := j + 3;
    ELSIF substr(format_text, j, 1) IN ('h', 'l') THEN
      j := j + 1;
    END IF;
    kind := substr(format_text, j, 1);
    IF kind = '' OR strpos('diouxXs', kind) = 0 THEN
      -- Not a placeholder: the % stays as written.
      result := result || '%';
      i := i + 1;
      CONTINUE;
    END IF;
    arg := CASE WHEN next_arg <= coalesce(array_length(args, 1), 0) THEN args[next_arg] END;
    next_arg := next_arg + 1;
    prefix := '';
    sign := '';
    IF arg IS NULL THEN
      piece := '(null)';
    ELSIF kind = 's' THEN
      piece := CASE WHEN prec IS NULL THEN arg ELSE left(arg, prec) END;
    ELSE
      BEGIN
        num := trunc(arg::numeric);
      EXCEPTION WHEN OTHERS THEN
        num := NULL;
      END;
      IF num IS NULL THEN
        piece := arg;
      ELSE
        IF kind IN ('u', 'o', 'x', 'X') AND num < 0 THEN
          num := num + CASE WHEN wide THEN 18446744073709551616 ELSE 4294967296 END;
        END IF;
        IF kind IN ('d', 'i') THEN
          digits := abs(num)::text;
          IF num < 0 THEN
            sign := '-';
          ELSIF strpos(flags, '+') > 0 THEN
            sign := '+';
          ELSIF strpos(flags, ' ') > 0 THEN
            sign := ' ';
          END IF;
        ELSIF kind = 'u' THEN
          digits := num::text;
        ELSE
          digits := '';
          WHILE num > 0 LOOP
            digits := substr('0123456789abcdef', (mod(num, CASE WHEN kind = 'o' THEN 8 ELSE 16 END))::integer + 1, 1)
                      || digits;
            num := div(num, CASE WHEN kind = 'o' THEN 8 ELSE 16 END);
          END LOOP;
          IF digits = '' THEN
            digits := '0';
          ELSIF strpos(flags, '#') > 0 THEN
            prefix := CASE kind WHEN 'o' THEN '0' WHEN 'x' THEN '0x' ELSE '0X' END;
          END IF;
          IF kind = 'X' THEN
            digits := upper(digits);
          END IF;
        END IF;
        IF prec IS NOT NULL AND length(digits) < prec THEN
          digits := lpad(digits, prec, '0');
        END IF;
        IF strpos(flags, '0') > 0 AND strpos(flags, '-') = 0 AND prec IS NULL AND width IS NOT NULL THEN
          digits := lpad(digits, greatest(width - length(sign) - length(prefix), length(digits)), '0');
        END IF;
        piece := sign || prefix || digits;
      END IF;
    END IF;
    IF width IS NOT NULL AND length(piece) < abs(width) THEN
      piece := CASE WHEN strpos(flags, '-') > 0 OR width < 0 THEN rpad(piece, abs(width)) ELSE lpad(piece, width) END;
    END IF;
    result := result || piece;
    i := j + 1;
  END LOOP;
  RETURN result;
END;
$$;
