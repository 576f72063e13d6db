SET client_encoding = 'UTF8';
-- Functions of SQL Server that the converted routines call under their own
-- names, for PostgreSQL. Load this file once into the database that runs
-- them, before the converted script:
--
--   psql -d yourdb -v ON_ERROR_STOP=1 -f sql/pellador_support.sql
--
-- Loading it again replaces the functions.

-- DATEDIFF: the number of unit boundaries crossed between start and end
-- (DATEDIFF(year, '2023-12-31', '2024-01-01') is 1), negative when end comes
-- first; one function per unit. Each has a timestamp and a timestamptz form;
-- a date argument takes either.

CREATE OR REPLACE FUNCTION datediff_year(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (EXTRACT(YEAR FROM end_time) - EXTRACT(YEAR FROM start_time))::integer
$$;

CREATE OR REPLACE FUNCTION datediff_year(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT (EXTRACT(YEAR FROM end_time) - EXTRACT(YEAR FROM start_time))::integer
$$;

CREATE OR REPLACE FUNCTION datediff_month(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(YEAR FROM end_time) - EXTRACT(YEAR FROM start_time)) * 12
          + EXTRACT(MONTH FROM end_time) - EXTRACT(MONTH FROM start_time))::integer
$$;

CREATE OR REPLACE FUNCTION datediff_month(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(YEAR FROM end_time) - EXTRACT(YEAR FROM start_time)) * 12
          + EXTRACT(MONTH FROM end_time) - EXTRACT(MONTH FROM start_time))::integer
$$;

CREATE OR REPLACE FUNCTION datediff_day(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT end_time::date - start_time::date
$$;

CREATE OR REPLACE FUNCTION datediff_day(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT end_time::date - start_time::date
$$;

CREATE OR REPLACE FUNCTION datediff_hour(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (EXTRACT(EPOCH FROM date_trunc('hour', end_time) - date_trunc('hour', start_time)) / 3600)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_hour(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT (EXTRACT(EPOCH FROM date_trunc('hour', end_time) - date_trunc('hour', start_time)) / 3600)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_minute(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (EXTRACT(EPOCH FROM date_trunc('minute', end_time) - date_trunc('minute', start_time)) / 60)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_minute(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT (EXTRACT(EPOCH FROM date_trunc('minute', end_time) - date_trunc('minute', start_time)) / 60)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_second(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT EXTRACT(EPOCH FROM date_trunc('second', end_time) - date_trunc('second', start_time))::integer
$$;

CREATE OR REPLACE FUNCTION datediff_second(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT EXTRACT(EPOCH FROM date_trunc('second', end_time) - date_trunc('second', start_time))::integer
$$;

-- Weeks begin on Sunday whatever DATEFIRST says: the count of Sundays crossed.
CREATE OR REPLACE FUNCTION datediff_week(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((end_time::date - EXTRACT(DOW FROM end_time)::integer)
          - (start_time::date - EXTRACT(DOW FROM start_time)::integer)) / 7
$$;

CREATE OR REPLACE FUNCTION datediff_week(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT ((end_time::date - EXTRACT(DOW FROM end_time)::integer)
          - (start_time::date - EXTRACT(DOW FROM start_time)::integer)) / 7
$$;

CREATE OR REPLACE FUNCTION datediff_quarter(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(YEAR FROM end_time) - EXTRACT(YEAR FROM start_time)) * 4
          + EXTRACT(QUARTER FROM end_time) - EXTRACT(QUARTER FROM start_time))::integer
$$;

CREATE OR REPLACE FUNCTION datediff_quarter(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(YEAR FROM end_time) - EXTRACT(YEAR FROM start_time)) * 4
          + EXTRACT(QUARTER FROM end_time) - EXTRACT(QUARTER FROM start_time))::integer
$$;

-- Milliseconds, microseconds and nanoseconds: a count past the integer range
-- is an error, as in SQL Server (DATEDIFF_BIG counts further).
CREATE OR REPLACE FUNCTION datediff_millisecond(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(EPOCH FROM date_trunc('milliseconds', end_time))
           - EXTRACT(EPOCH FROM date_trunc('milliseconds', start_time))) * 1000)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_millisecond(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(EPOCH FROM date_trunc('milliseconds', end_time))
           - EXTRACT(EPOCH FROM date_trunc('milliseconds', start_time))) * 1000)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_microsecond(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_microsecond(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000)::integer
$$;

-- PostgreSQL keeps microseconds: a nanosecond count is a multiple of 1000.
CREATE OR REPLACE FUNCTION datediff_nanosecond(start_time timestamp, end_time timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000000)::integer
$$;

CREATE OR REPLACE FUNCTION datediff_nanosecond(start_time timestamptz, end_time timestamptz) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000000)::integer
$$;

-- DATEDIFF_BIG(unit, start, end): the same counts as a bigint, for the units
-- year, quarter, month, week, day, hour, minute, second, millisecond,
-- microsecond and nanosecond.
CREATE OR REPLACE FUNCTION datediff_big(unit text, start_time timestamp, end_time timestamp) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  CASE lower(unit)
    WHEN 'year' THEN RETURN datediff_year(start_time, end_time);
    WHEN 'quarter' THEN RETURN datediff_quarter(start_time, end_time);
    WHEN 'month' THEN RETURN datediff_month(start_time, end_time);
    WHEN 'week' THEN RETURN datediff_week(start_time, end_time);
    WHEN 'day' THEN RETURN datediff_day(start_time, end_time);
    WHEN 'hour' THEN RETURN datediff_hour(start_time, end_time);
    WHEN 'minute' THEN
      RETURN (EXTRACT(EPOCH FROM date_trunc('minute', end_time) - date_trunc('minute', start_time)) / 60)::bigint;
    WHEN 'second' THEN
      RETURN EXTRACT(EPOCH FROM date_trunc('second', end_time) - date_trunc('second', start_time))::bigint;
    WHEN 'millisecond' THEN
      RETURN ((EXTRACT(EPOCH FROM date_trunc('milliseconds', end_time))
               - EXTRACT(EPOCH FROM date_trunc('milliseconds', start_time))) * 1000)::bigint;
    WHEN 'microsecond' THEN
      RETURN ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000)::bigint;
    WHEN 'nanosecond' THEN
      RETURN ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000000)::bigint;
    ELSE
      RAISE EXCEPTION 'datediff_big: % is no DATEDIFF unit', unit;
  END CASE;
END;
$$;

CREATE OR REPLACE FUNCTION datediff_big(unit text, start_time timestamptz, end_time timestamptz) RETURNS bigint
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  CASE lower(unit)
    WHEN 'year' THEN RETURN datediff_year(start_time, end_time);
    WHEN 'quarter' THEN RETURN datediff_quarter(start_time, end_time);
    WHEN 'month' THEN RETURN datediff_month(start_time, end_time);
    WHEN 'week' THEN RETURN datediff_week(start_time, end_time);
    WHEN 'day' THEN RETURN datediff_day(start_time, end_time);
    WHEN 'hour' THEN RETURN datediff_hour(start_time, end_time);
    WHEN 'minute' THEN
      RETURN (EXTRACT(EPOCH FROM date_trunc('minute', end_time) - date_trunc('minute', start_time)) / 60)::bigint;
    WHEN 'second' THEN
      RETURN EXTRACT(EPOCH FROM date_trunc('second', end_time) - date_trunc('second', start_time))::bigint;
    WHEN 'millisecond' THEN
      RETURN ((EXTRACT(EPOCH FROM date_trunc('milliseconds', end_time))
               - EXTRACT(EPOCH FROM date_trunc('milliseconds', start_time))) * 1000)::bigint;
    WHEN 'microsecond' THEN
      RETURN ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000)::bigint;
    WHEN 'nanosecond' THEN
      RETURN ((EXTRACT(EPOCH FROM end_time) - EXTRACT(EPOCH FROM start_time)) * 1000000000)::bigint;
    ELSE
      RAISE EXCEPTION 'datediff_big: % is no DATEDIFF unit', unit;
  END CASE;
END;
$$;

-- Functions that keep their SQL Server name in the converted routines.

-- ISNUMERIC(s): 1 when s reads as a number of some numeric type (sign,
-- currency sign, thousands commas and exponent allowed), else 0.
CREATE OR REPLACE FUNCTION isnumeric(value text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN value IS NULL THEN 0
    WHEN btrim(value, E' \t\r\n') ~ '^([+-]?[$£€¥]?|[$£€¥][+-]?)([0-9][0-9,]*(\.[0-9]*)?([eEdD][+-]?[0-9]+)?|\.[0-9]*)?$'
         AND btrim(value, E' \t\r\n') <> '' THEN 1
    ELSE 0
  END
$$;

-- ISDATE(s): 1 when s is a valid date, time or datetime of SQL Server's
-- datetime range (years 1753 to 9999), else 0.
CREATE OR REPLACE FUNCTION isdate(value text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  t timestamp;
  s text := btrim(value);
BEGIN
  IF s IS NULL OR s = '' OR s ~* '^[a-z]+$' OR s ~* '(infinity|epoch|now|today|tomorrow|yesterday|allballs)' THEN
    RETURN 0;
  END IF;
  IF s ~ '^[0-9]{4}$' THEN
    RETURN CASE WHEN s::integer BETWEEN 1753 AND 9999 THEN 1 ELSE 0 END;
  END IF;
  BEGIN
    t := s::timestamp;
  EXCEPTION WHEN others THEN
    BEGIN
      PERFORM s::time;
      RETURN 1;
    EXCEPTION WHEN others THEN
      RETURN 0;
    END;
  END;
  RETURN CASE WHEN EXTRACT(YEAR FROM t) BETWEEN 1753 AND 9999 THEN 1 ELSE 0 END;
END;
$$;

-- SOUNDEX(s): the four-character code (a letter and three digits); H and W
-- do not part letters of the same code, vowels do. '' gives '0000'.
CREATE OR REPLACE FUNCTION soundex(value text) RETURNS varchar(4)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  s text;
  code text;
  prev text;
  digit text;
  c text;
  i integer;
BEGIN
  IF value IS NULL THEN
    RETURN NULL;
  END IF;
  s := upper(substring(ltrim(value) FROM '^[A-Za-z]+'));
  IF s IS NULL THEN
    RETURN '0000';
  END IF;
  code := substr(s, 1, 1);
  prev := translate(code, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', '01230120022455012623010202');
  FOR i IN 2 .. length(s) LOOP
    c := substr(s, i, 1);
    digit := translate(c, 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', '01230120022455012623010202');
    IF c IN ('H', 'W') THEN
      CONTINUE;
    END IF;
    IF digit <> '0' AND digit <> prev THEN
      code := code || digit;
      EXIT WHEN length(code) = 4;
    END IF;
    prev := digit;
  END LOOP;
  RETURN rpad(code, 4, '0');
END;
$$;

-- UNICODE(s): the code point of the first character; NULL for ''.
CREATE OR REPLACE FUNCTION unicode(value text) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN value = '' THEN NULL ELSE ascii(value) END
$$;

-- PATINDEX(pattern, s): the position of the first match of a LIKE pattern
-- (%, _, [abc], [^abc]) that must match the whole of s, 0 when none.
CREATE OR REPLACE FUNCTION patindex(pattern text, value text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  re text := '';
  c text;
  i integer := 1;
  n integer;
  floating boolean;
  p text;
BEGIN
  IF pattern IS NULL OR value IS NULL THEN
    RETURN NULL;
  END IF;
  floating := left(pattern, 1) = '%';
  p := ltrim(pattern, '%');
  n := length(p);
  WHILE i <= n LOOP
    c := substr(p, i, 1);
    IF c = '%' THEN
      re := re || '.*';
    ELSIF c = '_' THEN
      re := re || '.';
    ELSIF c = '[' AND strpos(substr(p, i + 1), ']') > 0 THEN
      re := re || '[' || replace(substr(p, i + 1, strpos(substr(p, i + 1), ']') - 1), '\', '\\') || ']';
      i := i + strpos(substr(p, i + 1), ']');
    ELSE
      re := re || regexp_replace(c, '([.^$*+?()[\]{}|\\])', '\\\1');
    END IF;
    i := i + 1;
  END LOOP;
  re := '^' || re || '$';
  FOR i IN 1 .. CASE WHEN floating THEN greatest(length(value), 1) ELSE 1 END LOOP
    IF substr(value, i) ~ re THEN
      RETURN i;
    END IF;
  END LOOP;
  RETURN 0;
END;
$$;

-- LIKE of a pattern built at run time (a variable, a column, an expression):
-- T-SQL's pattern as a SIMILAR TO pattern that matches the same strings, as
-- the converter writes a literal one. A class [abc], [a-z] or [^0-9] stays a
-- class; SIMILAR TO's own operators, a backslash and a "[" that opens no class stand for
-- themselves. With an escape character, the character after it stands for
-- itself. NULL for a NULL pattern.
CREATE OR REPLACE FUNCTION like_pattern(pattern text, escape_char text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  result text := '';
  c text;
  i integer := 1;
  n integer := length(pattern);
  close_at integer;
BEGIN
  IF pattern IS NULL THEN
    RETURN NULL;
  END IF;
  IF escape_char = '' THEN
    escape_char := NULL;
  END IF;
  WHILE i <= n LOOP
    c := substr(pattern, i, 1);
    IF c = escape_char AND i < n THEN
      -- An escaped letter or digit is plain; "\" before it would make a
      -- regular expression's class (\d) of it.
      i := i + 1;
      c := substr(pattern, i, 1);
      result := result || CASE WHEN c ~ '[[:alnum:]"]' THEN c ELSE '\' || c END;
    ELSIF c = '[' AND strpos(substr(pattern, i + 2), ']') > 0 THEN
      -- The class up to its "]" ("[]]" holds a "]"); a "[" or "\" in it is escaped.
      close_at := i + 1 + strpos(substr(pattern, i + 2), ']');
      result := result || '[' || regexp_replace(substr(pattern, i + 1, close_at - i - 1), '([[\\])', '\\\1', 'g') || ']';
      i := close_at;
    ELSIF c IN ('|', '*', '+', '?', '{', '}', '(', ')', '^', '\', '[') THEN
      result := result || '\' || c;
    ELSE
      result := result || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN result;
END;
$$;

-- STR(x [, length [, decimals]]): x rounded, right-aligned in length
-- characters (10 and 0 by default); fewer decimals when they do not fit,
-- and length asterisks when the integer part does not.
CREATE OR REPLACE FUNCTION str(value double precision, len integer DEFAULT 10, decimals integer DEFAULT 0) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  whole text;
  d integer := least(greatest(decimals, 0), 16);
BEGIN
  IF value IS NULL OR len IS NULL OR decimals IS NULL OR len <= 0 OR len > 8000 OR decimals < 0 THEN
    RETURN NULL;
  END IF;
  whole := round(value::numeric, 0)::text;
  IF length(whole) > len THEN
    RETURN repeat('*', len);
  END IF;
  IF d > 0 AND length(whole) + 1 + d > len THEN
    d := greatest(len - length(whole) - 1, 0);
  END IF;
  RETURN lpad(round(value::numeric, d)::text, len);
END;
$$;

-- LEFT(s, n), RIGHT(s, n) and SUBSTRING(s, start, n) of a length that may
-- be negative: SQL Server stops the statement with error 536, where left()
-- and right() count a negative length from the other end and substring()
-- fails with a message of its own. These raise SQL Server's message with
-- SQLSTATE 22011, which error_number_of reads as 536. A NULL length gives
-- NULL.
CREATE OR REPLACE FUNCTION left_checked(value text, len integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF len < 0 THEN
    RAISE EXCEPTION 'Invalid length parameter passed to the LEFT or SUBSTRING function.' USING ERRCODE = '22011';
  END IF;
  RETURN left(value, len);
END;
$$;

CREATE OR REPLACE FUNCTION right_checked(value text, len integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF len < 0 THEN
    RAISE EXCEPTION 'Invalid length parameter passed to the RIGHT function.' USING ERRCODE = '22011';
  END IF;
  RETURN right(value, len);
END;
$$;

CREATE OR REPLACE FUNCTION substring_checked(value text, start integer, len integer) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF len < 0 THEN
    RAISE EXCEPTION 'Invalid length parameter passed to the LEFT or SUBSTRING function.' USING ERRCODE = '22011';
  END IF;
  RETURN substring(value, start, len);
END;
$$;

CREATE OR REPLACE FUNCTION substring_checked(value bytea, start integer, len integer) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF len < 0 THEN
    RAISE EXCEPTION 'Invalid length parameter passed to the LEFT or SUBSTRING function.' USING ERRCODE = '22011';
  END IF;
  RETURN substring(value, start, len);
END;
$$;

-- The text SQL Server gives a FLOAT or REAL in CAST or CONVERT to a string,
-- by CONVERT's style: 0 (CAST's) six significant digits, scientific where
-- the exponent is below -4 or from 6 on (1.23457e+006); 1 and 2 always
-- scientific with 8 and 16 digits; 3 seventeen digits, which tell every
-- value apart. Trailing zeros go except in styles 1 and 2; the exponent has
-- a sign and three digits. to_char rounds the binary value as printf does.
CREATE OR REPLACE FUNCTION float_text(value double precision, style integer DEFAULT 0) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  digits integer := CASE style WHEN 1 THEN 8 WHEN 2 THEN 16 WHEN 3 THEN 17 ELSE 6 END;
  sci text := btrim(to_char(value, '9.' || repeat('9', digits - 1) || 'EEEE'));
  sign text := CASE WHEN left(sci, 1) = '-' THEN '-' ELSE '' END;
  mantissa text := ltrim(split_part(sci, 'e', 1), '-');
  exponent integer := split_part(sci, 'e', 2)::integer;
  figures text := replace(mantissa, '.', '');
  fraction text;
BEGIN
  IF style IN (1, 2) THEN
    RETURN sign || mantissa || 'e' || CASE WHEN exponent < 0 THEN '-' ELSE '+' END || lpad(abs(exponent)::text, 3, '0');
  END IF;
  IF value = 0 THEN
    RETURN '0';
  END IF;
  IF exponent < -4 OR exponent >= digits THEN
    RETURN sign || rtrim(rtrim(mantissa, '0'), '.') || 'e' || CASE WHEN exponent < 0 THEN '-' ELSE '+' END ||
           lpad(abs(exponent)::text, 3, '0');
  END IF;
  IF exponent >= 0 THEN
    fraction := rtrim(substr(figures, exponent + 2), '0');
    RETURN sign || substr(figures, 1, exponent + 1) || CASE WHEN fraction <> '' THEN '.' || fraction ELSE '' END;
  END IF;
  RETURN sign || '0.' || repeat('0', -exponent - 1) || rtrim(figures, '0');
END;
$$;

-- RAND(seed): seeds the session's random numbers (RANDOM() after it goes on
-- from the seed) and gives the first; the same seed gives the same value.
CREATE OR REPLACE FUNCTION rand(seed bigint) RETURNS double precision
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  IF seed IS NULL THEN
    RETURN random();
  END IF;
  PERFORM setseed((seed % 2147483648) / 2147483648.0);
  RETURN random();
END;
$$;

-- SCOPE_IDENTITY(): the last value the session took from a sequence (an
-- identity column's insert takes one), NULL before any.
CREATE OR REPLACE FUNCTION scope_identity() RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RETURN lastval();
EXCEPTION WHEN object_not_in_prerequisite_state THEN
  RETURN NULL;
END;
$$;

-- @@IDENTITY: the last identity value of the session, in any scope (a
-- trigger's insert included), NULL before any: scope_identity's value, which
-- a routine's SCOPE_IDENTITY() no longer reads.
CREATE OR REPLACE FUNCTION session_identity() RETURNS numeric
LANGUAGE sql VOLATILE AS $$ SELECT scope_identity() $$;

-- The identity sequence of a table named as text, for inserted_identity and
-- ident_current; NULL for no such table or a table without an identity.
-- The table or view a SQL Server name gives, as written in the output or as
-- T-SQL writes it: parts in brackets or double quotes, a database before the
-- schema left out, and dbo, whose tables the output puts in the current
-- schemas; the letters compared without case, as SQL Server's default
-- collation compares them. NULL when none is found.
CREATE OR REPLACE FUNCTION named_relation(name text) RETURNS oid
LANGUAGE plpgsql STABLE AS $$
DECLARE
  id oid;
  parts text[];
  relation text;
  space text;
BEGIN
  BEGIN
    id := to_regclass(name);
  EXCEPTION WHEN others THEN
    id := NULL;
  END;
  IF id IS NOT NULL OR name IS NULL THEN
    RETURN id;
  END IF;
  SELECT array_agg(coalesce(m[1], m[2], btrim(m[3])))
    INTO parts FROM regexp_matches(name, '\[([^]]*)\]|"([^"]*)"|([^.["]+)', 'g') AS m;
  IF parts IS NULL THEN
    RETURN NULL;
  END IF;
  relation := parts[cardinality(parts)];
  space := CASE WHEN cardinality(parts) > 1 THEN parts[cardinality(parts) - 1] END;
  IF lower(space) = 'dbo' THEN
    space := NULL;
  END IF;
  SELECT c.oid INTO id FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace
   WHERE lower(c.relname) = lower(relation) AND c.relkind IN ('r', 'v', 'm', 'p', 'f')
     AND CASE WHEN space IS NULL THEN pg_table_is_visible(c.oid) ELSE lower(s.nspname) = lower(space) END
   ORDER BY c.relname = relation DESC LIMIT 1;
  RETURN id;
END;
$$;

CREATE OR REPLACE FUNCTION identity_sequence(table_name text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  id oid;
  seq text;
BEGIN
  id := named_relation(table_name);
  IF id IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT pg_get_serial_sequence(id::regclass::text, attname) INTO seq FROM pg_attribute
   WHERE attrelid = id AND attnum > 0 AND NOT attisdropped AND pg_get_serial_sequence(id::regclass::text, attname) IS NOT NULL
   ORDER BY attnum LIMIT 1;
  RETURN seq;
END;
$$;

-- The identity value the session's last insert into a table took: SCOPE_IDENTITY()
-- after an INSERT in a routine. NULL for a table without an identity column
-- and before the session took a value for it.
CREATE OR REPLACE FUNCTION inserted_identity(table_name text) RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  seq text := identity_sequence(table_name);
BEGIN
  IF seq IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN currval(seq);
EXCEPTION WHEN object_not_in_prerequisite_state THEN
  RETURN NULL;
END;
$$;

-- OBJECT_ID(name): the id (oid) of a table, view or sequence, else of a
-- function or procedure of that name; NULL when there is none.
CREATE OR REPLACE FUNCTION object_id(name text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  id oid;
BEGIN
  id := named_relation(name);
  IF id IS NULL THEN
    SELECT min(p.oid) INTO id FROM pg_proc p
     WHERE lower(p.proname) = lower(regexp_replace(regexp_replace(name, '^.*\.', ''), '[]["]', '', 'g'))
       AND pg_function_is_visible(p.oid);
  END IF;
  RETURN id::integer;
END;
$$;

-- OBJECT_ID(name, type): the id OBJECT_ID(name) gives, when the object is of
-- that SQL Server type code ('U' a table, 'V' a view, 'P' a procedure, 'FN',
-- 'IF' or 'TF' a function, ...; the letters in any case); NULL otherwise.
CREATE OR REPLACE FUNCTION object_id(name text, object_type text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  code text := upper(btrim(object_type));
  id oid;
BEGIN
  IF code IS NULL OR code = '' THEN
    RETURN object_id(name);
  END IF;
  id := named_relation(name);
  IF id IS NOT NULL AND pellador_relation_type(id) = code THEN
    RETURN id::integer;
  END IF;
  SELECT min(p.oid) INTO id FROM pg_proc p
   WHERE lower(p.proname) = lower(regexp_replace(regexp_replace(name, '^.*\.', ''), '[]["]', '', 'g'))
     AND pg_function_is_visible(p.oid) AND pellador_routine_type(p.oid) = code;
  RETURN id::integer;
END;
$$;

-- OBJECT_NAME(id [, database id]): the name of the table or routine whose id
-- OBJECT_ID gives.
CREATE OR REPLACE FUNCTION object_name(id integer, database_id integer DEFAULT NULL) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT relname::varchar FROM pg_class WHERE oid = id::oid),
                  (SELECT proname::varchar FROM pg_proc WHERE oid = id::oid))
$$;

-- The regclass or regproc of a converted OBJECT_ID of a literal name.
CREATE OR REPLACE FUNCTION object_name(id oid, database_id integer DEFAULT NULL) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT object_name(id::integer, database_id)
$$;

-- OBJECTPROPERTY(id, property): SQL Server's 1 or 0 for what PostgreSQL's
-- catalogue tells of the table, view or routine whose id OBJECT_ID gives:
-- IsTable, IsUserTable, IsSystemTable, IsView, IsProcedure, IsScalarFunction,
-- IsTableFunction, IsTrigger, IsMSShipped (an object of PostgreSQL's own
-- schemas), IsConstraint, IsPrimaryKey, IsForeignKey, IsCheckCnst,
-- IsDefaultCnst and IsUniqueCnst (no id OBJECT_ID gives is a constraint's),
-- TableHasPrimaryKey and TableHasIdentity (an identity or serial column);
-- OwnerId, the owner's role. NULL for another property, a table's property
-- of a routine, and an id of no object, as SQL Server gives.
CREATE OR REPLACE FUNCTION objectproperty(id integer, property text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p text := lower(btrim(property));
  code text;
  user_object boolean;
  owner oid;
  is_table boolean;
BEGIN
  IF id IS NULL OR p IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT pellador_relation_type(c.oid), pellador_user_schema(c.relnamespace), c.relowner
    INTO code, user_object, owner FROM pg_class c WHERE c.oid = id::oid;
  IF NOT FOUND THEN
    SELECT CASE WHEN r.prorettype = 'trigger'::regtype THEN 'TR' ELSE pellador_routine_type(r.oid) END,
           pellador_user_schema(r.pronamespace), r.proowner
      INTO code, user_object, owner FROM pg_proc r WHERE r.oid = id::oid;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
  END IF;
  is_table := code = 'U';
  RETURN CASE p
    WHEN 'istable' THEN is_table::integer
    WHEN 'isusertable' THEN (is_table AND user_object)::integer
    WHEN 'issystemtable' THEN (is_table AND NOT user_object)::integer
    WHEN 'isview' THEN (code = 'V')::integer
    WHEN 'isprocedure' THEN (code = 'P')::integer
    WHEN 'isscalarfunction' THEN (code = 'FN')::integer
    WHEN 'istablefunction' THEN (code = 'TF')::integer
    WHEN 'istrigger' THEN (code = 'TR')::integer
    WHEN 'ismsshipped' THEN (NOT user_object)::integer
    WHEN 'isconstraint' THEN 0
    WHEN 'isprimarykey' THEN 0
    WHEN 'isforeignkey' THEN 0
    WHEN 'ischeckcnst' THEN 0
    WHEN 'isdefaultcnst' THEN 0
    WHEN 'isuniquecnst' THEN 0
    WHEN 'ownerid' THEN owner::integer
    WHEN 'tablehasprimarykey' THEN
      CASE WHEN is_table THEN
        (EXISTS (SELECT 1 FROM pg_constraint k WHERE k.conrelid = id::oid AND k.contype = 'p'))::integer END
    WHEN 'tablehasidentity' THEN
      CASE WHEN is_table THEN
        (EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = id::oid AND a.attnum > 0 AND NOT a.attisdropped
                    AND (a.attidentity <> '' OR pg_get_serial_sequence(id::oid::regclass::text, a.attname) IS NOT NULL)))::integer
      END
  END;
END;
$$;

-- The regclass or regproc of a converted OBJECT_ID of a literal name.
CREATE OR REPLACE FUNCTION objectproperty(id oid, property text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT objectproperty(id::integer, property)
$$;

-- COL_NAME(table id, column id): the name of the column at that position.
CREATE OR REPLACE FUNCTION col_name(table_id integer, column_id integer) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT attname::varchar FROM pg_attribute
   WHERE attrelid = table_id::oid AND attnum = column_id AND NOT attisdropped
$$;

-- COL_LENGTH(table, column): the column's length in bytes as SQL Server
-- stores it (the declared length of a character column, -1 without one);
-- NULL for an unknown table or column.
CREATE OR REPLACE FUNCTION col_length(table_name text, column_name text) RETURNS smallint
LANGUAGE sql STABLE AS $$
  SELECT (CASE
    WHEN a.attlen > 0 THEN a.attlen
    WHEN a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype) AND a.atttypmod > 4 THEN a.atttypmod - 4
    WHEN a.atttypid = 'numeric'::regtype AND a.atttypmod > 4 THEN
      CASE WHEN ((a.atttypmod - 4) >> 16) <= 9 THEN 5 WHEN ((a.atttypmod - 4) >> 16) <= 19 THEN 9
           WHEN ((a.atttypmod - 4) >> 16) <= 28 THEN 13 ELSE 17 END
    ELSE -1 END)::smallint
    FROM pg_attribute a
   WHERE a.attrelid = named_relation(table_name) AND lower(a.attname) = lower(column_name) AND a.attnum > 0
     AND NOT a.attisdropped
$$;

-- INDEX_COL(table, index id, key id): the name of the key column of the
-- table's index; the indexes count from 1, the primary key first, then in
-- order of creation.
CREATE OR REPLACE FUNCTION index_col(table_name text, index_id integer, key_id integer) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT a.attname::varchar
    FROM (SELECT i.indrelid, i.indkey, row_number() OVER (ORDER BY i.indisprimary DESC, i.indexrelid) AS n
            FROM pg_index i WHERE i.indrelid = to_regclass(table_name)) x
    JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = x.indkey[key_id - 1]
   WHERE x.n = index_id AND key_id >= 1
$$;

-- DB_ID([name]) and DB_NAME(id): the database's oid and name.
CREATE OR REPLACE FUNCTION db_id(name text DEFAULT NULL) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT oid::integer FROM pg_database WHERE datname = coalesce(name, current_database())
$$;

CREATE OR REPLACE FUNCTION db_name(id integer) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT datname::varchar FROM pg_database WHERE oid = id::oid
$$;

-- USER_ID([name]), SUSER_ID([login]): the role's oid (the current user's,
-- the session user's without an argument); USER_NAME(id), SUSER_NAME(id):
-- the role's name.
CREATE OR REPLACE FUNCTION user_id(name text DEFAULT NULL) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT oid::integer FROM pg_roles WHERE rolname = coalesce(name, current_user)
$$;

CREATE OR REPLACE FUNCTION suser_id(login text DEFAULT NULL) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT oid::integer FROM pg_roles WHERE rolname = coalesce(login, session_user)
$$;

CREATE OR REPLACE FUNCTION user_name(id integer) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT rolname::varchar FROM pg_roles WHERE oid = id::oid
$$;

CREATE OR REPLACE FUNCTION suser_name(id integer) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT rolname::varchar FROM pg_roles WHERE oid = id::oid
$$;

-- HOST_NAME() and HOST_ID(): PostgreSQL does not know the client's
-- workstation; they give the client's address ('localhost' over a local
-- socket) and the server process serving the session.
CREATE OR REPLACE FUNCTION host_name() RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT coalesce(host(inet_client_addr()), 'localhost')::varchar
$$;

CREATE OR REPLACE FUNCTION host_id() RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT pg_backend_pid()::varchar
$$;

-- SERVERPROPERTY(property): SQL Server's value as text where PostgreSQL has
-- one (the converted call reads the numeric properties as INT): the
-- server's address ('localhost' over a local socket) for ServerName,
-- MachineName and ComputerNamePhysicalNetBIOS, the cluster's name for
-- InstanceName (NULL without one, as for SQL Server's default instance),
-- PostgreSQL's version for ProductVersion, ProductMajorVersion and
-- ProductMinorVersion, the database's collation for Collation, 0 for
-- IsClustered, IsHadrEnabled, IsFullTextInstalled, IsSingleUser,
-- IsIntegratedSecurityOnly and IsLocalDB, the data folder for
-- InstanceDefaultDataPath and InstanceDefaultLogPath and the server's log
-- file for ErrorLogFileName (NULL to a role that may not read them). NULL
-- for the others (Edition, EngineEdition, ProductLevel, ...), which
-- PostgreSQL has nothing of, as SQL Server gives for a name it does not know.
CREATE OR REPLACE FUNCTION serverproperty(property text) RETURNS varchar
LANGUAGE plpgsql STABLE AS $$
DECLARE
  p text := lower(btrim(property));
  version text := substring(current_setting('server_version') FROM '^[0-9.]+');
BEGIN
  CASE p
    WHEN 'servername', 'machinename', 'computernamephysicalnetbios' THEN
      RETURN coalesce(host(inet_server_addr()), 'localhost');
    WHEN 'instancename' THEN
      RETURN nullif(current_setting('cluster_name', TRUE), '');
    WHEN 'productversion' THEN
      RETURN version;
    WHEN 'productmajorversion' THEN
      RETURN split_part(version, '.', 1);
    WHEN 'productminorversion' THEN
      RETURN coalesce(nullif(split_part(version, '.', 2), ''), '0');
    WHEN 'collation' THEN
      RETURN (SELECT datcollate FROM pg_database WHERE datname = current_database());
    WHEN 'isclustered', 'ishadrenabled', 'isfulltextinstalled', 'issingleuser', 'isintegratedsecurityonly',
         'islocaldb' THEN
      RETURN '0';
    WHEN 'instancedefaultdatapath', 'instancedefaultlogpath' THEN
      RETURN current_setting('data_directory');
    WHEN 'errorlogfilename' THEN
      RETURN pg_current_logfile();
    ELSE
      RETURN NULL;
  END CASE;
EXCEPTION WHEN insufficient_privilege THEN
  RETURN NULL;
END;
$$;

-- SWITCHOFFSET(t, offset): the same instant; a timestamptz keeps no offset
-- of its own.
CREATE OR REPLACE FUNCTION switchoffset(value timestamptz, time_zone text) RETURNS timestamptz
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT value
$$;

-- SWITCHOFFSET(t, offset) read as a date or time (CAST or CONVERT to a date
-- or time type, DATEPART, DATENAME, YEAR, MONTH, DAY): the local time at the
-- offset ('+05:30', '-08:00'), whatever the session's time zone. A time
-- without a zone (a DATETIME2) is taken at +00:00, as SQL Server takes it.
CREATE OR REPLACE FUNCTION switchoffset_local(value timestamptz, time_zone text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT value AT TIME ZONE CAST(time_zone AS interval)
$$;

CREATE OR REPLACE FUNCTION switchoffset_local(value timestamp, time_zone text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT value + CAST(time_zone AS interval)
$$;

-- RAISERROR's message of SQL Server for PostgreSQL: the format with its
-- arguments put in as SQL Server puts them in. A converted RAISERROR whose
-- format is in a variable calls it with the arguments as text:
--
--   RAISE EXCEPTION '%', raiserror_format(v_fmt, vid::TEXT, vwho::TEXT);
--
-- Placeholders: %[flags][width][.precision][h|l|I64]type, flags - + 0 blank #,
-- width and precision a number or * (taken from the arguments), types
-- d i u o x X s; %% is a %. A missing or NULL argument prints (null).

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

-- EOMONTH(d [, months]): the last day of d's month, months later.
CREATE OR REPLACE FUNCTION eomonth(start_date date, months integer DEFAULT 0) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (date_trunc('month', start_date::timestamp) + make_interval(months => months + 1) - INTERVAL '1 day')::date
$$;

CREATE OR REPLACE FUNCTION eomonth(start_date timestamp, months integer DEFAULT 0) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT eomonth(start_date::date, months)
$$;

CREATE OR REPLACE FUNCTION eomonth(start_date timestamptz, months integer DEFAULT 0) RETURNS date
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT eomonth(start_date::date, months)
$$;

-- A time that becomes a DATETIME (a literal, a text, a DATETIME2 given to
-- a DATETIME variable or parameter, CAST or CONVERT to DATETIME): rounded
-- to the nearest step of 1/300 second, as SQL Server keeps it, and written
-- to the millisecond (.000, .003 or .007; 23:59:59.999 is midnight of the
-- next day).
CREATE OR REPLACE FUNCTION datetime_round(value timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CAST(date_trunc('second', value)
              + round(extract(epoch FROM value - date_trunc('second', value)) * 300) * INTERVAL '1 second' / 300
              AS timestamp(3))
$$;

-- Text read as a DATETIME2, TIME or DATETIMEOFFSET of seven fraction
-- digits: PostgreSQL keeps six and would round a seventh into the next
-- second, or day ('23:59:59.9999999' would be the next midnight), where SQL
-- Server keeps the instant in its day. The digits after the sixth are cut.
CREATE OR REPLACE FUNCTION fraction_cut_to_six(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT regexp_replace(value, '(:[0-9]{1,2}\.[0-9]{6})[0-9]+', '\1', 'g')
$$;

-- DATETIMEFROMPARTS(year, month, day, hour, minute, seconds, milliseconds):
-- a DATETIME, whose time counts in steps of 1/300 second: the milliseconds
-- are rounded to .000, .003 or .007 (.999 to the next second). NULL when
-- any argument is NULL; one out of range is an error.
CREATE OR REPLACE FUNCTION datetimefromparts(year integer, month integer, day integer, hour integer, minute integer,
                                             seconds integer, milliseconds integer) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF year IS NULL OR month IS NULL OR day IS NULL OR hour IS NULL OR minute IS NULL OR seconds IS NULL
     OR milliseconds IS NULL THEN
    RETURN NULL;
  END IF;
  IF year NOT BETWEEN 1753 AND 9999 OR hour NOT BETWEEN 0 AND 23 OR minute NOT BETWEEN 0 AND 59
     OR seconds NOT BETWEEN 0 AND 59 OR milliseconds NOT BETWEEN 0 AND 999 THEN
    RAISE EXCEPTION 'Cannot construct data type datetime, some of the arguments have values which are not valid.';
  END IF;
  RETURN make_timestamp(year, month, day, hour, minute, seconds)
         + make_interval(secs => round(round(milliseconds * 0.3) / 0.3) / 1000.0);
END;
$$;

-- DATETIME2FROMPARTS(year, month, day, hour, minute, seconds, fractions,
-- precision) and TIMEFROMPARTS(hour, minute, seconds, fractions, precision):
-- fractions counts units of 10^-precision second (precision 0 to 7), which
-- must be fewer than a second. PostgreSQL keeps six digits: a seventh is
-- cut, never rounded into the next second. NULL when a part is NULL; a part
-- out of range is SQL Server's error, a NULL or invalid precision too.
CREATE OR REPLACE FUNCTION fraction_microseconds(type_name text, fractions integer, "precision" integer)
RETURNS bigint
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF "precision" IS NULL OR "precision" NOT BETWEEN 0 AND 7 THEN
    RAISE EXCEPTION 'Cannot construct data type %, the precision argument is not valid.', type_name
      USING ERRCODE = '22023';
  END IF;
  IF fractions < 0 OR fractions >= 10 ^ "precision" THEN
    RAISE EXCEPTION 'Cannot construct data type %, some of the arguments have values which are not valid.', type_name
      USING ERRCODE = '22008';
  END IF;
  RETURN CASE WHEN "precision" = 7 THEN fractions / 10 ELSE fractions * (10 ^ (6 - "precision"))::bigint END;
END;
$$;

CREATE OR REPLACE FUNCTION timefromparts(hour integer, minute integer, seconds integer, fractions integer,
                                         "precision" integer) RETURNS time
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  micro bigint := fraction_microseconds('time', fractions, "precision");
BEGIN
  IF hour IS NULL OR minute IS NULL OR seconds IS NULL OR fractions IS NULL THEN
    RETURN NULL;
  END IF;
  IF hour NOT BETWEEN 0 AND 23 OR minute NOT BETWEEN 0 AND 59 OR seconds NOT BETWEEN 0 AND 59 THEN
    RAISE EXCEPTION 'Cannot construct data type time, some of the arguments have values which are not valid.'
      USING ERRCODE = '22008';
  END IF;
  RETURN make_time(hour, minute, seconds) + micro * INTERVAL '1 microsecond';
END;
$$;

CREATE OR REPLACE FUNCTION datetime2fromparts(year integer, month integer, day integer, hour integer, minute integer,
                                              seconds integer, fractions integer, "precision" integer)
RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  micro bigint := fraction_microseconds('datetime2', fractions, "precision");
BEGIN
  IF year IS NULL OR month IS NULL OR day IS NULL OR hour IS NULL OR minute IS NULL OR seconds IS NULL
     OR fractions IS NULL THEN
    RETURN NULL;
  END IF;
  IF year NOT BETWEEN 1 AND 9999 OR month NOT BETWEEN 1 AND 12 OR day < 1
     OR day > extract(day FROM make_date(year, month, 1) + INTERVAL '1 month - 1 day')
     OR hour NOT BETWEEN 0 AND 23 OR minute NOT BETWEEN 0 AND 59 OR seconds NOT BETWEEN 0 AND 59 THEN
    RAISE EXCEPTION 'Cannot construct data type datetime2, some of the arguments have values which are not valid.'
      USING ERRCODE = '22008';
  END IF;
  RETURN make_timestamp(year, month, day, hour, minute, seconds) + micro * INTERVAL '1 microsecond';
END;
$$;


-- DATETRUNC(part, value [, first_day]): the value cut to the start of its
-- year, quarter, month, day (dayofyear), week, iso_week, hour, minute,
-- second, millisecond or microsecond, in the value's own type. A week starts
-- on first_day, DATEFIRST's number (1 Monday to 7 Sunday, SQL Server's
-- default), an iso_week on Monday. The part's abbreviations are read too
-- (yy, qq, mm, dd, wk, isowk, hh, mi, ss, ms, mcs, ...); another part, or
-- one the value's type has not, is SQL Server's error.
CREATE OR REPLACE FUNCTION datetrunc_of(part text, value timestamp, type_name text, first_day integer)
RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  unit text := CASE lower(part)
    WHEN 'year' THEN 'year' WHEN 'yy' THEN 'year' WHEN 'yyyy' THEN 'year'
    WHEN 'quarter' THEN 'quarter' WHEN 'qq' THEN 'quarter' WHEN 'q' THEN 'quarter'
    WHEN 'month' THEN 'month' WHEN 'mm' THEN 'month' WHEN 'm' THEN 'month'
    WHEN 'dayofyear' THEN 'day' WHEN 'dy' THEN 'day' WHEN 'y' THEN 'day'
    WHEN 'day' THEN 'day' WHEN 'dd' THEN 'day' WHEN 'd' THEN 'day'
    WHEN 'week' THEN 'sunday' WHEN 'wk' THEN 'sunday' WHEN 'ww' THEN 'sunday'
    WHEN 'iso_week' THEN 'week' WHEN 'isowk' THEN 'week' WHEN 'isoww' THEN 'week'
    WHEN 'hour' THEN 'hour' WHEN 'hh' THEN 'hour'
    WHEN 'minute' THEN 'minute' WHEN 'mi' THEN 'minute' WHEN 'n' THEN 'minute'
    WHEN 'second' THEN 'second' WHEN 'ss' THEN 'second' WHEN 's' THEN 'second'
    WHEN 'millisecond' THEN 'milliseconds' WHEN 'ms' THEN 'milliseconds'
    WHEN 'microsecond' THEN 'microseconds' WHEN 'mcs' THEN 'microseconds'
  END;
  date_unit boolean := unit IN ('year', 'quarter', 'month', 'day', 'sunday', 'week');
BEGIN
  IF part IS NULL OR value IS NULL THEN
    RETURN NULL;
  END IF;
  IF unit IS NULL OR (type_name = 'date' AND NOT date_unit) OR (type_name = 'time' AND date_unit) THEN
    RAISE EXCEPTION 'The datepart % is not supported by date function datetrunc for data type %.', part, type_name
      USING ERRCODE = '22023';
  END IF;
  IF unit = 'sunday' THEN
    RETURN date_trunc('day', value)
           - ((CAST(extract(dow FROM value) AS integer) - first_day % 7 + 7) % 7) * INTERVAL '1 day';
  END IF;
  RETURN date_trunc(unit, value);
END;
$$;

CREATE OR REPLACE FUNCTION datetrunc(part text, value timestamp, first_day integer DEFAULT 7) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT datetrunc_of(part, value, 'datetime2', first_day) $$;
CREATE OR REPLACE FUNCTION datetrunc(part text, value timestamptz, first_day integer DEFAULT 7) RETURNS timestamptz
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CAST(datetrunc_of(part, CAST(value AS timestamp), 'datetimeoffset', first_day) AS timestamptz)
$$;
CREATE OR REPLACE FUNCTION datetrunc(part text, value date, first_day integer DEFAULT 7) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CAST(datetrunc_of(part, CAST(value AS timestamp), 'date', first_day) AS date)
$$;
CREATE OR REPLACE FUNCTION datetrunc(part text, value time, first_day integer DEFAULT 7) RETURNS time
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CAST(datetrunc_of(part, DATE '1900-01-01' + value, 'time', first_day) AS time)
$$;


-- QUOTENAME(s [, quote]): s as a delimited identifier, the closing quote
-- doubled inside; quote is [ ] " ' ( ) < > { } or `. NULL for another quote
-- or for s longer than 128 characters.
CREATE OR REPLACE FUNCTION quotename(value text, quote_char text DEFAULT '[') RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (CASE
    WHEN length(value) > 128 THEN NULL
    WHEN left(quote_char, 1) IN ('[', ']') THEN '[' || replace(value, ']', ']]') || ']'
    WHEN left(quote_char, 1) IN ('(', ')') THEN '(' || replace(value, ')', '))') || ')'
    WHEN left(quote_char, 1) IN ('<', '>') THEN '<' || replace(value, '>', '>>') || '>'
    WHEN left(quote_char, 1) IN ('{', '}') THEN '{' || replace(value, '}', '}}') || '}'
    WHEN left(quote_char, 1) IN ('"', '''', '`') THEN
      left(quote_char, 1) || replace(value, left(quote_char, 1), repeat(left(quote_char, 1), 2)) || left(quote_char, 1)
  END)::varchar
$$;

-- QUOTENAME(s [, quote]) as converted calls take it, to build dynamic SQL
-- that PostgreSQL runs: with [ ] or " (the default is [) s as the converter
-- writes a bracketed name, a plain one (a letter or _, then letters, digits,
-- _ or $) in lower case, quoted only where PostgreSQL needs it, another one
-- double-quoted as it is; with ' a string literal. The other quotes give
-- quotename's text. NULL as quotename gives it (over 128 characters).
CREATE OR REPLACE FUNCTION quotename_pg(value text, quote_char text DEFAULT '[') RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (CASE
    WHEN length(value) > 128 THEN NULL
    WHEN left(quote_char, 1) IN ('[', ']', '"') THEN
      CASE WHEN value ~ '^[A-Za-z_][A-Za-z0-9_$]*$' THEN quote_ident(lower(value)) ELSE quote_ident(value) END
    WHEN left(quote_char, 1) = '''' THEN '''' || replace(value, '''', '''''') || ''''
    ELSE quotename(value, quote_char)
  END)::varchar
$$;

-- PARSENAME(name, part): a part of a name of up to four parts read from the
-- right (1 the object, 2 the schema, 3 the database, 4 the server), without
-- its brackets or double quotes; NULL for a part the name leaves out or
-- empty, a part number outside 1 to 4, more than four parts, or a name that
-- does not read (a bracket not closed, a "." missing after one).
CREATE OR REPLACE FUNCTION parsename(object_name text, part_number integer) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  parts text[] := ARRAY[]::text[];
  part text := '';
  c text;
  closing text;
  i integer := 1;
  n integer := length(object_name);
BEGIN
  IF object_name IS NULL OR part_number IS NULL OR part_number NOT BETWEEN 1 AND 4 THEN
    RETURN NULL;
  END IF;
  LOOP
    c := substr(object_name, i, 1);
    IF c IN ('[', '"') AND part = '' THEN
      -- A delimited part: up to its closing quote, doubled inside.
      closing := CASE c WHEN '[' THEN ']' ELSE '"' END;
      i := i + 1;
      LOOP
        IF i > n THEN
          RETURN NULL;
        END IF;
        c := substr(object_name, i, 1);
        IF c = closing THEN
          EXIT WHEN substr(object_name, i + 1, 1) <> closing;
          i := i + 1;
        END IF;
        part := part || c;
        i := i + 1;
      END LOOP;
      i := i + 1;
      IF i <= n AND substr(object_name, i, 1) <> '.' THEN
        RETURN NULL;
      END IF;
      CONTINUE;
    END IF;
    IF i > n OR c = '.' THEN
      parts := parts || NULLIF(part, '');
      IF cardinality(parts) > 4 THEN
        RETURN NULL;
      END IF;
      EXIT WHEN i > n;
      part := '';
    ELSE
      part := part || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN parts[cardinality(parts) + 1 - part_number];
END;
$$;

-- The name of sp_executesql's parameter at `place` (from 1) of its
-- declaration text ('@a INT, @b DECIMAL(10, 2) OUTPUT'), as a pattern of
-- regexp_replace, its $ escaped: where the declarations are a text built when
-- the routine runs, a positional argument's name in the statement is found
-- so. NULL when the text declares fewer parameters.
CREATE OR REPLACE FUNCTION pellador_parameter_pattern(declarations text, place integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT regexp_replace(r.m[1], '[$]', '\\$', 'g')
  FROM regexp_matches(declarations, '(?:^|,)\s*(@[[:alnum:]_@#$]+)', 'g') WITH ORDINALITY AS r(m, n)
  WHERE r.n = place
$$;

-- STRING_ESCAPE(s, 'json'): s with " \ / and the control characters escaped
-- for a JSON string (\b \f \n \r \t, the others as \u00xx).
CREATE OR REPLACE FUNCTION string_escape(value text, escape_type text) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  result text;
  code integer;
BEGIN
  IF lower(escape_type) IS DISTINCT FROM 'json' THEN
    RAISE EXCEPTION 'STRING_ESCAPE: % is no escape type (only json is)', coalesce(escape_type, 'NULL');
  END IF;
  result := replace(replace(replace(value, '\', '\\'), '"', '\"'), '/', '\/');
  result := replace(replace(replace(result, chr(8), '\b'), chr(12), '\f'), chr(10), '\n');
  result := replace(replace(result, chr(13), '\r'), chr(9), '\t');
  IF result ~ '[\x01-\x1f]' THEN
    FOR code IN 1 .. 31 LOOP
      result := replace(result, chr(code), '\u' || lpad(to_hex(code), 4, '0'));
    END LOOP;
  END IF;
  RETURN result;
END;
$$;

-- OBJECT_SCHEMA_NAME(id [, database id]): the schema of the table or routine
-- whose id OBJECT_ID gives (an integer, or the regclass or regproc of a
-- converted OBJECT_ID of a literal name).
CREATE OR REPLACE FUNCTION object_schema_name(id oid, database_id integer DEFAULT NULL) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT n.nspname::varchar FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                    WHERE c.oid = id),
                  (SELECT n.nspname::varchar FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                    WHERE p.oid = id))
$$;

-- SHA1(bytes): the 20-byte SHA-1 digest, which PostgreSQL's core lacks.
CREATE OR REPLACE FUNCTION sha1(value bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  mask constant bigint := 4294967295;
  msg bytea;
  w bigint[];
  h bigint[] := ARRAY[1732584193, 4023233417, 2562383102, 271733878, 3285377520];
  a bigint; b bigint; c bigint; d bigint; e bigint;
  f bigint; k bigint; x bigint; temp bigint;
  chunk integer;
  t integer;
BEGIN
  msg := value || '\x80'::bytea
         || decode(repeat('00', ((55 - length(value) % 64) + 64) % 64), 'hex')
         || int8send(length(value)::bigint * 8);
  FOR chunk IN 0 .. length(msg) / 64 - 1 LOOP
    w := array_fill(0::bigint, ARRAY[80], ARRAY[0]);
    FOR t IN 0 .. 15 LOOP
      w[t] := (get_byte(msg, chunk * 64 + t * 4)::bigint << 24) | (get_byte(msg, chunk * 64 + t * 4 + 1) << 16)
              | (get_byte(msg, chunk * 64 + t * 4 + 2) << 8) | get_byte(msg, chunk * 64 + t * 4 + 3);
    END LOOP;
    FOR t IN 16 .. 79 LOOP
      x := w[t - 3] # w[t - 8] # w[t - 14] # w[t - 16];
      w[t] := ((x << 1) | (x >> 31)) & mask;
    END LOOP;
    a := h[1]; b := h[2]; c := h[3]; d := h[4]; e := h[5];
    FOR t IN 0 .. 79 LOOP
      IF t < 20 THEN
        f := (b & c) | ((b # mask) & d);
        k := 1518500249;
      ELSIF t < 40 THEN
        f := b # c # d;
        k := 1859775393;
      ELSIF t < 60 THEN
        f := (b & c) | (b & d) | (c & d);
        k := 2400959708;
      ELSE
        f := b # c # d;
        k := 3395469782;
      END IF;
      temp := ((((a << 5) | (a >> 27)) & mask) + f + e + k + w[t]) & mask;
      e := d;
      d := c;
      c := ((b << 30) | (b >> 2)) & mask;
      b := a;
      a := temp;
    END LOOP;
    h[1] := (h[1] + a) & mask;
    h[2] := (h[2] + b) & mask;
    h[3] := (h[3] + c) & mask;
    h[4] := (h[4] + d) & mask;
    h[5] := (h[5] + e) & mask;
  END LOOP;
  RETURN substr(int8send(h[1]), 5) || substr(int8send(h[2]), 5) || substr(int8send(h[3]), 5)
         || substr(int8send(h[4]), 5) || substr(int8send(h[5]), 5);
END;
$$;

-- NVARCHAR_BYTES(s): the bytes SQL Server keeps for an NVARCHAR, UTF-16
-- little-endian, as CAST(s AS VARBINARY) gives them.
CREATE OR REPLACE FUNCTION nvarchar_bytes(value text) RETURNS bytea
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT decode(coalesce(string_agg(
           CASE WHEN code < 65536 THEN lpad(to_hex(code & 255), 2, '0') || lpad(to_hex(code >> 8), 2, '0')
                ELSE lpad(to_hex((55296 + ((code - 65536) >> 10)) & 255), 2, '0')
                     || lpad(to_hex((55296 + ((code - 65536) >> 10)) >> 8), 2, '0')
                     || lpad(to_hex((56320 + ((code - 65536) & 1023)) & 255), 2, '0')
                     || lpad(to_hex((56320 + ((code - 65536) & 1023)) >> 8), 2, '0')
           END, '' ORDER BY n), ''), 'hex')
    FROM (SELECT ascii(ch) AS code, n FROM regexp_split_to_table(value, '') WITH ORDINALITY AS s(ch, n)
           WHERE ch <> '') AS codes
$$;

-- pellador_bytes_text(b): BINARY or VARBINARY given to VARCHAR, each byte
-- the character of code page 1252 that SQL Server reads it as (0x414243 is
-- 'ABC', 0x80 is '€'); the five bytes the code page leaves out are the
-- characters of their own code, as in SQL Server. A zero byte, which
-- PostgreSQL's text cannot hold, is an error.
CREATE OR REPLACE FUNCTION pellador_bytes_text(value bytea) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT translate(convert_from(value, 'LATIN1'),
    U&'\0080\0082\0083\0084\0085\0086\0087\0088\0089\008A\008B\008C\008E'
      || U&'\0091\0092\0093\0094\0095\0096\0097\0098\0099\009A\009B\009C\009E\009F',
    '€‚ƒ„…†‡ˆ‰Š‹ŒŽ' || '‘’“”•–—˜™š›œžŸ')
$$;

-- pellador_bytes_fit(value, size, padded): CAST and CONVERT of text or of a
-- BINARY or VARBINARY value to BINARY(n) or VARBINARY(n), as SQL Server
-- gives it: the bytes cut to `size`, and for BINARY (`padded`) zero bytes
-- added up to it ('ab' as BINARY(4) is 0x61620000); a NULL size cuts
-- nothing (MAX). Text gives the bytes of a VARCHAR of code page 1252 (a
-- character outside it as UTF-8, as hashbytes reads it); an NVARCHAR's
-- bytes come through nvarchar_bytes.
CREATE OR REPLACE FUNCTION pellador_bytes_fit(value bytea, size integer, padded boolean) RETURNS bytea
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN size IS NULL OR length(value) = size THEN value
              WHEN length(value) > size THEN substring(value FROM 1 FOR size)
              WHEN padded THEN value || decode(repeat('00', size - length(value)), 'hex')
              ELSE value END
$$;
CREATE OR REPLACE FUNCTION pellador_bytes_fit(value text, size integer, padded boolean) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  bytes bytea;
BEGIN
  IF value IS NULL THEN
    RETURN NULL;
  END IF;
  BEGIN
    bytes := convert_to(value, 'WIN1252');
  EXCEPTION WHEN untranslatable_character THEN
    bytes := convert_to(value, 'UTF8');
  END;
  RETURN pellador_bytes_fit(bytes, size, padded);
END;
$$;

-- pellador_bytes_int(value, size): CAST and CONVERT of a BINARY or
-- VARBINARY value to an integer type of `size` bytes (8 BIGINT, 4 INT, 2
-- SMALLINT, 1 TINYINT), as SQL Server reads it: the value's last `size`
-- bytes, fewer taken with zero bytes before them, as a signed big-endian
-- number (TINYINT unsigned). CAST(0x0000000A AS INT) is 10, 0xFFFFFFFE -2.
CREATE OR REPLACE FUNCTION pellador_bytes_int(value bytea, size integer) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN size IN (1, 8) THEN bits::bigint ELSE (bits::bigint << (64 - 8 * size)) >> (64 - 8 * size) END
  FROM (SELECT ('x' || lpad(right(encode(value, 'hex'), 2 * size), 16, '0'))::bit(64) AS bits) AS b
$$;

-- pellador_fit_text(value, length, type_name): a number given to a string
-- type of `length` characters (CAST, CONVERT, an assignment), as SQL Server
-- writes it: its text when that fits; else '*' for an integer given to CHAR
-- or VARCHAR, and SQL Server's arithmetic overflow error for the rest
-- (SQLSTATE 22003, which ERROR_NUMBER() reads as 8115).
CREATE OR REPLACE FUNCTION pellador_fit_text(value anyelement, length integer, type_name text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  written text := value::text;
  whole boolean := pg_typeof(value) IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype);
BEGIN
  IF written IS NULL OR char_length(written) <= length THEN
    RETURN written;
  END IF;
  IF whole AND lower(type_name) IN ('char', 'varchar') THEN
    RETURN '*';
  END IF;
  RAISE EXCEPTION 'Arithmetic overflow error converting % to data type %.',
    CASE WHEN pg_typeof(value) = 'numeric'::regtype THEN 'numeric'
         WHEN pg_typeof(value) IN ('double precision'::regtype, 'real'::regtype) THEN 'float'
         ELSE 'expression' END,
    lower(type_name)
    USING ERRCODE = '22003';
END;
$$;

-- HASHBYTES(algorithm, value): the digest of the bytes, for MD5, SHA, SHA1,
-- SHA2_256 and SHA2_512; NULL for another name (MD2 and MD4 are errors). A
-- text is hashed as SQL Server hashes a VARCHAR of code page 1252 (a
-- character outside it as UTF-8); an NVARCHAR's bytes come through
-- nvarchar_bytes.
CREATE OR REPLACE FUNCTION hashbytes(algorithm text, value bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF value IS NULL THEN
    RETURN NULL;
  END IF;
  CASE upper(algorithm)
    WHEN 'MD5' THEN RETURN decode(md5(value), 'hex');
    WHEN 'SHA', 'SHA1' THEN RETURN sha1(value);
    WHEN 'SHA2_256' THEN RETURN sha256(value);
    WHEN 'SHA2_512' THEN RETURN sha512(value);
    WHEN 'MD2', 'MD4' THEN RAISE EXCEPTION 'HASHBYTES: % is not available in PostgreSQL', algorithm;
    ELSE RETURN NULL;
  END CASE;
END;
$$;

CREATE OR REPLACE FUNCTION hashbytes(algorithm text, value text) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  bytes bytea;
BEGIN
  BEGIN
    bytes := convert_to(value, 'WIN1252');
  EXCEPTION WHEN untranslatable_character THEN
    bytes := convert_to(value, 'UTF8');
  END;
  RETURN hashbytes(algorithm, bytes);
END;
$$;

-- BINARY_CHECKSUM(a, ...) and CHECKSUM(a, ...): a 32-bit hash of the
-- arguments, which the converted routines pass as text. Equal arguments give
-- equal sums; the values are not SQL Server's. CHECKSUM hashes text without
-- its letter case, as SQL Server's does under a case-insensitive collation.
-- A NULL argument hashes unlike any text, and the sum is never NULL nor
-- -2147483648, so that ABS(CHECKSUM(NEWID())) % n always has a value.
CREATE OR REPLACE FUNCTION binary_checksum(VARIADIC args text[]) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN h = -2147483648 THEN 0 ELSE h END FROM (SELECT hashtext(args::text) AS h) AS sum
$$;

CREATE OR REPLACE FUNCTION checksum(VARIADIC args text[]) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN h = -2147483648 THEN 0 ELSE h END FROM (SELECT hashtext(lower(args::text)) AS h) AS sum
$$;

-- TRY_CAST(x AS type), TRY_CONVERT(type, x [, style]): the converted routines
-- call CAST(try_cast(x, 'type' [, mask]) AS type). try_cast gives the value
-- converted to the type as text, or NULL where SQL Server's conversion
-- fails: text that does not read as the type, a number out of its range. As
-- in SQL Server, a number with a fraction is truncated to an integer type,
-- text is read without the blanks around it, blank text is 0 for an integer
-- or floating type and 1900-01-01 for a date, and text must not be NaN,
-- infinity or a date word such as 'today'. The type is a PostgreSQL type, or
-- TINYINT (0 to 255), BIT (1 for a whole number other than 0 or for 'true',
-- 0 for 0 or 'false'), UNIQUEIDENTIFIER (a UUID, in capitals), MONEY or
-- SMALLMONEY (NUMERIC(19,4) and NUMERIC(10,4), blank text 0 as for the
-- other number types but DECIMAL, text with a currency sign and commas as
-- money_from_text reads it). mask reads text as a date with to_timestamp.
CREATE OR REPLACE FUNCTION try_cast(value anycompatible, type_name text, mask text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  kind text := upper(btrim(type_name));
  cast_type text := type_name;
  target regtype;
  target_category "char";
  source_category "char";
  s text;
  n numeric;
  result text;
BEGIN
  IF value IS NULL OR type_name IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT typcategory INTO source_category FROM pg_type WHERE oid = pg_typeof(value);
  s := CASE WHEN source_category = 'S' THEN btrim(value::text, E' \t\r\n') END;
  BEGIN
    IF kind IN ('TINYINT', 'BIT') THEN
      IF s IS NOT NULL AND kind = 'BIT' AND lower(s) IN ('true', 'false') THEN
        RETURN CASE WHEN lower(s) = 'true' THEN '1' ELSE '0' END;
      END IF;
      IF s IS NOT NULL THEN
        IF s !~ '^([+-]?[0-9]+)?$' THEN
          RETURN NULL;
        END IF;
        n := coalesce(nullif(s, '')::numeric, 0);
      ELSE
        n := trunc(value::text::numeric);
      END IF;
      IF kind = 'BIT' THEN
        RETURN CASE WHEN n = 0 THEN '0' ELSE '1' END;
      END IF;
      RETURN CASE WHEN n BETWEEN 0 AND 255 THEN n::text END;
    END IF;
    IF kind = 'UNIQUEIDENTIFIER' THEN
      cast_type := 'uuid';
    ELSIF kind = 'MONEY' THEN
      cast_type := 'numeric(19,4)';
    ELSIF kind = 'SMALLMONEY' THEN
      cast_type := 'numeric(10,4)';
    END IF;
    -- Text read as MONEY takes a currency sign and commas, as CAST does.
    IF kind IN ('MONEY', 'SMALLMONEY') AND s <> '' AND s !~* 'e' THEN
      s := money_from_text(s)::text;
    END IF;
    target := cast_type::regtype;
    SELECT typcategory INTO target_category FROM pg_type WHERE oid = target;
    IF s IS NOT NULL THEN
      IF target_category IN ('N', 'D') AND s ~* '(nan|inf|epoch|now|today|tomorrow|yesterday|allballs)' THEN
        RETURN NULL;
      END IF;
      IF s = '' AND (target IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype, 'real'::regtype,
                                'double precision'::regtype) OR kind IN ('MONEY', 'SMALLMONEY')) THEN
        s := '0';
      ELSIF s = '' AND target_category = 'D' THEN
        s := CASE WHEN target IN ('time'::regtype, 'timetz'::regtype) THEN '00:00:00' ELSE '1900-01-01' END;
      ELSIF target = 'numeric'::regtype AND s ~* 'e' THEN
        RETURN NULL;
      END IF;
      IF mask IS NOT NULL AND target_category = 'D' THEN
        EXECUTE format('SELECT CAST(to_timestamp($1, $2)::timestamp AS %s)::text', cast_type) INTO result USING s, mask;
      ELSIF target_category IN ('N', 'D', 'B') OR target = 'uuid'::regtype THEN
        EXECUTE format('SELECT CAST($1 AS %s)::text', cast_type) INTO result USING s;
      ELSE
        -- Other text (xml, bytes) keeps its blanks.
        EXECUTE format('SELECT CAST($1 AS %s)::text', cast_type) INTO result USING value;
      END IF;
    ELSIF source_category = 'N' AND target IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype) THEN
      EXECUTE format('SELECT CAST(trunc($1::numeric) AS %s)::text', cast_type) INTO result USING value;
    ELSE
      EXECUTE format('SELECT CAST($1 AS %s)::text', cast_type) INTO result USING value;
    END IF;
  EXCEPTION WHEN data_exception THEN
    RETURN NULL;
  END;
  IF target_category = 'D' AND result ~ '^\d{5}' THEN
    RETURN NULL;  -- past year 9999
  END IF;
  RETURN CASE WHEN kind = 'UNIQUEIDENTIFIER' THEN upper(result) ELSE result END;
END;
$$;

-- TRY_PARSE(s AS type [USING culture]) becomes
-- CAST(try_parse(s, 'type' [, culture]) AS type): text read as .NET reads it
-- for en-US, the one culture taken (another is an error). A number may have
-- blanks around it and a sign before or after; an integer or decimal type
-- takes thousands commas and a fraction of zeros (an integer type), a
-- floating type an exponent but no commas, a MONEY (NUMERIC(19,4) or
-- NUMERIC(10,4)) commas, a $ and parentheses for a negative amount. A date
-- may start with its day's name. NULL when the text does not read.
CREATE OR REPLACE FUNCTION try_parse(value text, type_name text, culture text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  target regtype;
  category "char";
  s text := btrim(value, E' \t\r\n');
  negative boolean := false;
  money boolean;
  integral boolean;
BEGIN
  IF culture IS NOT NULL AND lower(culture) <> 'en-us' THEN
    RAISE EXCEPTION 'TRY_PARSE: the culture % is not supported', culture;
  END IF;
  IF value IS NULL OR type_name IS NULL THEN
    RETURN NULL;
  END IF;
  IF upper(btrim(type_name)) = 'TINYINT' THEN
    target := 'smallint';
  ELSE
    target := type_name::regtype;
  END IF;
  SELECT typcategory INTO category FROM pg_type WHERE oid = target;
  IF category = 'D' THEN
    s := regexp_replace(s, '^(sun|mon|tue|wed|thu|fri|sat)[a-z]*,?\s+', '', 'i');
    RETURN try_cast(s, type_name);
  END IF;
  IF category <> 'N' THEN
    RETURN try_cast(s, type_name);
  END IF;
  money := target = 'numeric'::regtype
           AND upper(regexp_replace(type_name, '\s', '', 'g')) IN ('NUMERIC(19,4)', 'NUMERIC(10,4)');
  integral := target IN ('smallint'::regtype, 'integer'::regtype, 'bigint'::regtype);
  IF money AND s ~ '^\(.*\)$' THEN
    negative := true;
    s := btrim(substr(s, 2, length(s) - 2));
  END IF;
  IF s ~ '^[+-]' THEN
    negative := negative <> (left(s, 1) = '-');
    s := ltrim(substr(s, 2));
  ELSIF s ~ '[+-]$' AND target NOT IN ('real'::regtype, 'double precision'::regtype) THEN
    negative := negative <> (right(s, 1) = '-');
    s := rtrim(left(s, -1));
  END IF;
  IF money THEN
    s := regexp_replace(s, '^\$\s*', '');
  END IF;
  IF target IN ('real'::regtype, 'double precision'::regtype) THEN
    IF s !~ '^([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN
      RETURN NULL;
    END IF;
  ELSE
    IF s !~ '^([0-9]{1,3}(,[0-9]{3})*|[0-9]+)?(\.[0-9]*)?$' OR s !~ '[0-9]' THEN
      RETURN NULL;
    END IF;
    s := replace(s, ',', '');
    IF integral THEN
      IF s ~ '\.[0-9]*[1-9]' THEN
        RETURN NULL;
      END IF;
      s := regexp_replace(s, '\.[0-9]*$', '');
    END IF;
  END IF;
  RETURN try_cast(CASE WHEN negative THEN '-' ELSE '' END || s, type_name);
END;
$$;

-- PARSE(s AS type [USING culture]) becomes CAST(parse(s, 'type' [, culture])
-- AS type): try_parse's value, and SQL Server's error where the text does
-- not read as the type.
CREATE OR REPLACE FUNCTION parse(value text, type_name text, culture text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  result text := try_parse(value, type_name, culture);
BEGIN
  IF result IS NULL AND value IS NOT NULL THEN
    RAISE EXCEPTION 'Error converting string value ''%'' into data type % using culture ''%''.', value, type_name,
      coalesce(culture, '') USING ERRCODE = '22018';
  END IF;
  RETURN result;
END;
$$;

-- FORMAT(value, pattern [, culture]) becomes format_value (PostgreSQL's own
-- format is another function): .NET formatting for en-US, the one culture
-- taken (another is an error), which SQL Server uses without a culture under
-- us_english. Numbers take the standard patterns N, F, C, P, D, E, G and X
-- with their precision, and custom patterns of 0 # . , % ‰ ; quoted text and
-- \ escapes; dates and times the standard patterns d D f F g G M o r s t T u
-- Y and custom patterns of d f F g h H K m M s t y z : /. Rounding is half
-- away from zero. NULL for a pattern .NET rejects, as in SQL Server; an error
-- for what is not written here (R, U, exponents in a custom pattern).
CREATE OR REPLACE FUNCTION format_value(value numeric, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  kind text;
  prec integer;
  r numeric;
  t text;
  body text;
  negative boolean;
  expo integer;
  sections text[] := '{}';
  sec text := '';
  c text;
  i integer;
  j integer;
  n integer;
  add_minus boolean;
  seen_point boolean := false;
  int_ph integer := 0;
  first_zero integer;
  frac_ph integer := 0;
  last_zero integer := 0;
  pending integer := 0;
  grouping boolean := false;
  divide integer := 0;
  multiply numeric := 1;
  min_int integer;
  digits text;
  frac text;
  k integer := 0;
  fk integer := 0;
  p integer;
  result text := '';
BEGIN
  IF culture IS NOT NULL AND lower(culture) <> 'en-us' THEN
    RAISE EXCEPTION 'FORMAT: the culture % is not supported', culture;
  END IF;
  IF value IS NULL OR pattern IS NULL THEN
    RETURN NULL;
  END IF;

  -- Standard patterns: a letter and an optional precision.
  IF pattern ~ '^[A-Za-z][0-9]{0,2}$' THEN
    kind := left(pattern, 1);
    prec := nullif(substr(pattern, 2), '')::integer;
    CASE upper(kind)
      WHEN 'N', 'F', 'C', 'P' THEN
        r := round(abs(value) * CASE WHEN upper(kind) = 'P' THEN 100 ELSE 1 END, coalesce(prec, 2));
        negative := value < 0 AND r <> 0;
        body := split_part(r::text, '.', 1);
        IF upper(kind) <> 'F' THEN
          body := regexp_replace(body, '(\d)(?=(\d{3})+$)', '\1,', 'g');
        END IF;
        IF coalesce(prec, 2) > 0 THEN
          body := body || '.' || split_part(r::text, '.', 2);
        END IF;
        RETURN CASE upper(kind)
          WHEN 'C' THEN CASE WHEN negative THEN '($' || body || ')' ELSE '$' || body END
          WHEN 'P' THEN CASE WHEN negative THEN '-' ELSE '' END || body || ' %'
          ELSE CASE WHEN negative THEN '-' ELSE '' END || body
        END;
      WHEN 'D' THEN
        IF scale(value) > 0 THEN
          RETURN NULL;
        END IF;
        body := abs(value)::text;
        RETURN CASE WHEN value < 0 THEN '-' ELSE '' END || lpad(body, greatest(coalesce(prec, 0), length(body)), '0');
      WHEN 'X' THEN
        IF scale(value) > 0 THEN
          RETURN NULL;
        END IF;
        body := CASE WHEN value BETWEEN -2147483648 AND 2147483647 THEN to_hex(value::integer)
                     ELSE to_hex(value::bigint) END;
        IF kind = 'X' THEN
          body := upper(body);
        END IF;
        RETURN lpad(body, greatest(coalesce(prec, 0), length(body)), '0');
      WHEN 'E' THEN
        prec := coalesce(prec, 6);
        IF value = 0 THEN
          r := 0;
          expo := 0;
        ELSE
          t := abs(value)::text;
          IF abs(value) >= 1 THEN
            expo := length(split_part(t, '.', 1)) - 1;
          ELSE
            expo := -(length(substring(split_part(t, '.', 2) FROM '^0*')) + 1);
          END IF;
          r := round(CASE WHEN expo >= 0 THEN abs(value) / power(10::numeric, expo)
                          ELSE abs(value) * power(10::numeric, -expo) END, prec);
          IF r >= 10 THEN
            expo := expo + 1;
            r := round(r / 10, prec);
          END IF;
        END IF;
        r := round(r, prec);
        RETURN CASE WHEN value < 0 AND r <> 0 THEN '-' ELSE '' END || r::text || kind
               || CASE WHEN expo < 0 THEN '-' ELSE '+' END || lpad(abs(expo)::text, 3, '0');
      WHEN 'G' THEN
        IF prec IS NULL OR prec = 0 OR value = 0 THEN
          RETURN value::text;
        END IF;
        t := abs(value)::text;
        IF abs(value) >= 1 THEN
          expo := length(split_part(t, '.', 1)) - 1;
        ELSE
          expo := -(length(substring(split_part(t, '.', 2) FROM '^0*')) + 1);
        END IF;
        r := round(abs(value), prec - 1 - expo);
        IF r >= power(10::numeric, expo + 1) THEN
          expo := expo + 1;
        END IF;
        IF expo > -5 AND expo < prec THEN
          body := r::text;
          IF strpos(body, '.') > 0 THEN
            body := rtrim(rtrim(body, '0'), '.');
          END IF;
        ELSE
          body := rtrim(rtrim(round(CASE WHEN expo >= 0 THEN r / power(10::numeric, expo)
                                         ELSE r * power(10::numeric, -expo) END, prec - 1)::text, '0'), '.')
                  || CASE WHEN kind = 'g' THEN 'e' ELSE 'E' END
                  || CASE WHEN expo < 0 THEN '-' ELSE '+' END || lpad(abs(expo)::text, 2, '0');
        END IF;
        RETURN CASE WHEN value < 0 THEN '-' ELSE '' END || body;
      WHEN 'R' THEN
        RAISE EXCEPTION 'FORMAT: the pattern % is not supported', pattern;
      ELSE
        RETURN NULL;
    END CASE;
  END IF;

  -- Custom patterns: up to three sections, for positive, negative and zero.
  i := 1;
  n := length(pattern);
  WHILE i <= n LOOP
    c := substr(pattern, i, 1);
    IF c = '\' THEN
      sec := sec || substr(pattern, i, 2);
      i := i + 2;
      CONTINUE;
    ELSIF c IN ('''', '"') THEN
      j := strpos(substr(pattern, i + 1), c);
      IF j = 0 THEN
        j := n - i;
      END IF;
      sec := sec || substr(pattern, i, j + 1);
      i := i + j + 1;
      CONTINUE;
    ELSIF c = ';' THEN
      sections := sections || sec;
      sec := '';
    ELSE
      sec := sec || c;
    END IF;
    i := i + 1;
  END LOOP;
  sections := sections || sec;
  sec := sections[1];
  add_minus := value < 0;
  IF value < 0 AND array_length(sections, 1) >= 2 AND sections[2] <> '' THEN
    sec := sections[2];
    add_minus := false;
  ELSIF value = 0 AND array_length(sections, 1) >= 3 AND sections[3] <> '' THEN
    sec := sections[3];
  END IF;

  -- The section's placeholders.
  i := 1;
  n := length(sec);
  WHILE i <= n LOOP
    c := substr(sec, i, 1);
    IF c = '\' THEN
      i := i + 2;
      CONTINUE;
    ELSIF c IN ('''', '"') THEN
      j := strpos(substr(sec, i + 1), c);
      i := i + CASE WHEN j = 0 THEN n ELSE j + 1 END;
      CONTINUE;
    END IF;
    IF c IN ('0', '#') THEN
      IF NOT seen_point THEN
        int_ph := int_ph + 1;
        IF c = '0' AND first_zero IS NULL THEN
          first_zero := int_ph;
        END IF;
        IF pending > 0 THEN
          grouping := true;
          pending := 0;
        END IF;
      ELSE
        frac_ph := frac_ph + 1;
        IF c = '0' THEN
          last_zero := frac_ph;
        END IF;
      END IF;
    ELSIF c = '.' AND NOT seen_point THEN
      seen_point := true;
      divide := divide + pending;
      pending := 0;
    ELSIF c = ',' AND NOT seen_point AND int_ph > 0 THEN
      pending := pending + 1;
    ELSIF c = '%' THEN
      multiply := multiply * 100;
    ELSIF c = '‰' THEN
      multiply := multiply * 1000;
    ELSIF c IN ('E', 'e') AND substr(sec, i + 1, 1) IN ('0', '+', '-') THEN
      RAISE EXCEPTION 'FORMAT: the exponent in % is not supported', pattern;
    END IF;
    i := i + 1;
  END LOOP;
  IF NOT seen_point THEN
    divide := divide + pending;
  END IF;
  min_int := CASE WHEN first_zero IS NULL THEN 0 ELSE int_ph - first_zero + 1 END;

  r := round(abs(value) * multiply / power(1000::numeric, divide), frac_ph);
  digits := trunc(r)::text;
  IF digits = '0' THEN
    digits := '';
  END IF;
  digits := lpad(digits, greatest(min_int, length(digits)), '0');
  frac := rpad(split_part(r::text, '.', 2), frac_ph, '0');
  frac := left(frac, last_zero) || rtrim(substr(frac, last_zero + 1), '0');

  -- The output: digits fill the placeholders from the right; the first
  -- integer placeholder takes the digits left over.
  i := 1;
  seen_point := false;
  WHILE i <= n LOOP
    c := substr(sec, i, 1);
    IF c = '\' THEN
      result := result || substr(sec, i + 1, 1);
      i := i + 2;
      CONTINUE;
    ELSIF c IN ('''', '"') THEN
      j := strpos(substr(sec, i + 1), c);
      IF j = 0 THEN
        j := n - i + 1;
      END IF;
      result := result || substr(sec, i + 1, j - 1);
      i := i + j + 1;
      CONTINUE;
    END IF;
    IF c IN ('0', '#') AND NOT seen_point THEN
      k := k + 1;
      FOR p IN CASE WHEN k = 1 THEN 1 ELSE length(digits) - int_ph + k END .. length(digits) - int_ph + k LOOP
        IF p >= 1 THEN
          result := result || substr(digits, p, 1);
          IF grouping AND (length(digits) - p) > 0 AND (length(digits) - p) % 3 = 0 THEN
            result := result || ',';
          END IF;
        END IF;
      END LOOP;
    ELSIF c IN ('0', '#') THEN
      fk := fk + 1;
      result := result || substr(frac, fk, 1);
    ELSIF c = '.' THEN
      IF NOT seen_point THEN
        IF int_ph = 0 THEN
          result := result
                    || CASE WHEN grouping THEN regexp_replace(digits, '(\d)(?=(\d{3})+$)', '\1,', 'g') ELSE digits END;
        END IF;
        IF frac <> '' THEN
          result := result || '.';
        END IF;
        seen_point := true;
      END IF;
    ELSIF c <> ',' THEN
      result := result || c;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN CASE WHEN add_minus AND r <> 0 THEN '-' ELSE '' END || result;
END;
$$;

CREATE OR REPLACE FUNCTION format_value(value smallint, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT format_value(value::numeric, pattern, culture)
$$;

CREATE OR REPLACE FUNCTION format_value(value integer, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT format_value(value::numeric, pattern, culture)
$$;

CREATE OR REPLACE FUNCTION format_value(value bigint, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT format_value(value::numeric, pattern, culture)
$$;

-- A FLOAT counts 15 significant digits, as .NET does; G writes an exponent
-- from 1E+15 and below 1E-05.
CREATE OR REPLACE FUNCTION format_value(value double precision, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  n numeric := value::numeric;
  t text;
  expo integer;
BEGIN
  IF pattern !~ '^[Gg]$' OR n IS NULL OR n = 0 THEN
    RETURN format_value(n, pattern, culture);
  END IF;
  IF culture IS NOT NULL AND lower(culture) <> 'en-us' THEN
    RAISE EXCEPTION 'FORMAT: the culture % is not supported', culture;
  END IF;
  t := abs(n)::text;
  IF abs(n) >= 1 THEN
    expo := length(split_part(t, '.', 1)) - 1;
  ELSE
    expo := -(length(substring(split_part(t, '.', 2) FROM '^0*')) + 1);
  END IF;
  IF expo >= 15 OR expo < -5 THEN
    t := rtrim(rtrim(round(CASE WHEN expo >= 0 THEN abs(n) / power(10::numeric, expo)
                                ELSE abs(n) * power(10::numeric, -expo) END, 14)::text, '0'), '.')
         || CASE WHEN pattern = 'g' THEN 'e' ELSE 'E' END
         || CASE WHEN expo < 0 THEN '-' ELSE '+' END || lpad(abs(expo)::text, 2, '0');
  ELSIF strpos(t, '.') > 0 THEN
    t := rtrim(rtrim(t, '0'), '.');
  END IF;
  RETURN CASE WHEN n < 0 THEN '-' ELSE '' END || t;
END;
$$;

CREATE OR REPLACE FUNCTION format_value(value real, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT format_value(value::numeric, pattern, culture)
$$;

-- FORMAT of a date and time: local_time as written, with utc_offset for the
-- K and z specifiers (NULL: a DATETIME, which has no offset of its own; z
-- then gives the session's).
CREATE OR REPLACE FUNCTION format_datetime(local_time timestamp, utc_offset interval, pattern text, culture text)
RETURNS varchar LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  day_names constant text[] := ARRAY['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];
  month_names constant text[] := ARRAY['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August',
                                       'September', 'October', 'November', 'December'];
  p text := pattern;
  shown timestamp := local_time;
  zone interval := coalesce(utc_offset, local_time::timestamptz - (local_time::timestamptz AT TIME ZONE 'UTC'));
  fraction text;
  c text;
  chunk text;
  i integer := 1;
  j integer;
  n integer;
  run integer;
  hour integer;
  result text := '';
BEGIN
  IF culture IS NOT NULL AND lower(culture) <> 'en-us' THEN
    RAISE EXCEPTION 'FORMAT: the culture % is not supported', culture;
  END IF;
  IF local_time IS NULL OR pattern IS NULL THEN
    RETURN NULL;
  END IF;
  IF length(p) = 1 THEN
    p := CASE p
      WHEN 'd' THEN 'M/d/yyyy'
      WHEN 'D' THEN 'dddd, MMMM d, yyyy'
      WHEN 'f' THEN 'dddd, MMMM d, yyyy h:mm tt'
      WHEN 'F' THEN 'dddd, MMMM d, yyyy h:mm:ss tt'
      WHEN 'g' THEN 'M/d/yyyy h:mm tt'
      WHEN 'G' THEN 'M/d/yyyy h:mm:ss tt'
      WHEN 'M' THEN 'MMMM d'
      WHEN 'm' THEN 'MMMM d'
      WHEN 'O' THEN 'yyyy''-''MM''-''dd''T''HH'':''mm'':''ss''.''fffffffK'
      WHEN 'o' THEN 'yyyy''-''MM''-''dd''T''HH'':''mm'':''ss''.''fffffffK'
      WHEN 'R' THEN 'ddd, dd MMM yyyy HH'':''mm'':''ss ''GMT'''
      WHEN 'r' THEN 'ddd, dd MMM yyyy HH'':''mm'':''ss ''GMT'''
      WHEN 's' THEN 'yyyy''-''MM''-''dd''T''HH'':''mm'':''ss'
      WHEN 't' THEN 'h:mm tt'
      WHEN 'T' THEN 'h:mm:ss tt'
      WHEN 'u' THEN 'yyyy''-''MM''-''dd HH'':''mm'':''ss''Z'''
      WHEN 'Y' THEN 'MMMM yyyy'
      WHEN 'y' THEN 'MMMM yyyy'
    END;
    IF pattern = 'U' THEN
      RAISE EXCEPTION 'FORMAT: the pattern U is not supported';
    END IF;
    IF p IS NULL THEN
      RETURN NULL;
    END IF;
    -- r and u write the time in UTC.
    IF pattern IN ('R', 'r', 'u') AND utc_offset IS NOT NULL THEN
      shown := local_time - utc_offset;
    END IF;
  END IF;
  fraction := lpad((EXTRACT(MICROSECONDS FROM shown)::bigint % 1000000)::text, 6, '0') || '0';
  hour := EXTRACT(HOUR FROM shown)::integer;
  n := length(p);
  WHILE i <= n LOOP
    c := substr(p, i, 1);
    IF c IN ('''', '"') THEN
      j := i + 1;
      WHILE j <= n AND substr(p, j, 1) <> c LOOP
        IF substr(p, j, 1) = '\' THEN
          j := j + 1;
        END IF;
        result := result || substr(p, j, 1);
        j := j + 1;
      END LOOP;
      IF j > n THEN
        RETURN NULL;
      END IF;
      i := j + 1;
      CONTINUE;
    ELSIF c = '\' THEN
      IF i = n THEN
        RETURN NULL;
      END IF;
      result := result || substr(p, i + 1, 1);
      i := i + 2;
      CONTINUE;
    ELSIF c = '%' THEN
      IF i = n OR substr(p, i + 1, 1) = '%' THEN
        RETURN NULL;
      END IF;
      i := i + 1;
      CONTINUE;
    END IF;
    run := 1;
    WHILE i + run <= n AND substr(p, i + run, 1) = c LOOP
      run := run + 1;
    END LOOP;
    chunk := CASE c
      WHEN 'd' THEN CASE run
        WHEN 1 THEN EXTRACT(DAY FROM shown)::integer::text
        WHEN 2 THEN to_char(shown, 'DD')
        WHEN 3 THEN left(day_names[EXTRACT(DOW FROM shown)::integer + 1], 3)
        ELSE day_names[EXTRACT(DOW FROM shown)::integer + 1] END
      WHEN 'f' THEN left(fraction, run)
      WHEN 'F' THEN rtrim(left(fraction, run), '0')
      WHEN 'g' THEN 'A.D.'
      WHEN 'h' THEN to_char((hour + 11) % 12 + 1, CASE WHEN run = 1 THEN 'FM99' ELSE 'FM00' END)
      WHEN 'H' THEN to_char(hour, CASE WHEN run = 1 THEN 'FM99' ELSE 'FM00' END)
      WHEN 'K' THEN CASE WHEN utc_offset IS NULL THEN ''
                         ELSE CASE WHEN utc_offset < INTERVAL '0' THEN '-' ELSE '+' END
                              || to_char(abs(EXTRACT(EPOCH FROM utc_offset)) * INTERVAL '1 second', 'HH24:MI') END
      WHEN 'm' THEN to_char(EXTRACT(MINUTE FROM shown)::integer, CASE WHEN run = 1 THEN 'FM99' ELSE 'FM00' END)
      WHEN 'M' THEN CASE run
        WHEN 1 THEN EXTRACT(MONTH FROM shown)::integer::text
        WHEN 2 THEN to_char(shown, 'MM')
        WHEN 3 THEN left(month_names[EXTRACT(MONTH FROM shown)::integer], 3)
        ELSE month_names[EXTRACT(MONTH FROM shown)::integer] END
      WHEN 's' THEN to_char(floor(EXTRACT(SECOND FROM shown))::integer, CASE WHEN run = 1 THEN 'FM99' ELSE 'FM00' END)
      WHEN 't' THEN left(CASE WHEN hour < 12 THEN 'AM' ELSE 'PM' END, least(run, 2))
      WHEN 'y' THEN CASE run
        WHEN 1 THEN (EXTRACT(YEAR FROM shown)::integer % 100)::text
        WHEN 2 THEN lpad((EXTRACT(YEAR FROM shown)::integer % 100)::text, 2, '0')
        ELSE lpad(EXTRACT(YEAR FROM shown)::integer::text,
                  greatest(run, length(EXTRACT(YEAR FROM shown)::integer::text)), '0') END
      WHEN 'z' THEN CASE WHEN zone < INTERVAL '0' THEN '-' ELSE '+' END || CASE run
        WHEN 1 THEN (abs(EXTRACT(EPOCH FROM zone))::integer / 3600)::text
        WHEN 2 THEN lpad((abs(EXTRACT(EPOCH FROM zone))::integer / 3600)::text, 2, '0')
        ELSE to_char(abs(EXTRACT(EPOCH FROM zone)) * INTERVAL '1 second', 'HH24:MI') END
      ELSE NULL
    END;
    IF c IN ('f', 'F') AND run > 7 THEN
      RETURN NULL;
    ELSIF c = 'F' AND chunk = '' AND right(result, 1) = '.' THEN
      result := left(result, -1);
    ELSIF c = 'K' THEN
      result := result || repeat(chunk, run);
    ELSE
      result := result || coalesce(chunk, repeat(c, run));
    END IF;
    i := i + run;
  END LOOP;
  RETURN result;
END;
$$;

CREATE OR REPLACE FUNCTION format_value(value timestamp, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT format_datetime(value, NULL, pattern, culture)
$$;

CREATE OR REPLACE FUNCTION format_value(value date, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT format_datetime(value::timestamp, NULL, pattern, culture)
$$;

-- A DATETIMEOFFSET: the session's time zone gives the offset.
CREATE OR REPLACE FUNCTION format_value(value timestamptz, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT format_datetime(value::timestamp, value::timestamp - (value AT TIME ZONE 'UTC'), pattern, culture)
$$;

-- A TIME is a .NET TimeSpan: the standard patterns c t T g G, and custom
-- patterns of d h m s f F in which every other character is quoted or
-- escaped (FORMAT(t, 'hh:mm') is NULL, 'hh\:mm' is not).
CREATE OR REPLACE FUNCTION format_value(value time, pattern text, culture text DEFAULT NULL) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  fraction text := lpad((EXTRACT(MICROSECONDS FROM value)::bigint % 1000000)::text, 6, '0') || '0';
  hh text := to_char(value, 'HH24');
  mm text := to_char(value, 'MI');
  ss text := to_char(value, 'SS');
  c text;
  i integer := 1;
  j integer;
  n integer := length(pattern);
  run integer;
  result text := '';
BEGIN
  IF culture IS NOT NULL AND lower(culture) <> 'en-us' THEN
    RAISE EXCEPTION 'FORMAT: the culture % is not supported', culture;
  END IF;
  IF value IS NULL OR pattern IS NULL THEN
    RETURN NULL;
  END IF;
  IF n = 1 THEN
    RETURN CASE pattern
      WHEN 'c' THEN hh || ':' || mm || ':' || ss || CASE WHEN fraction <> '0000000' THEN '.' || fraction ELSE '' END
      WHEN 't' THEN hh || ':' || mm || ':' || ss || CASE WHEN fraction <> '0000000' THEN '.' || fraction ELSE '' END
      WHEN 'T' THEN hh || ':' || mm || ':' || ss || CASE WHEN fraction <> '0000000' THEN '.' || fraction ELSE '' END
      WHEN 'g' THEN ltrim(hh, '0') || CASE WHEN hh = '00' THEN '0' ELSE '' END || ':' || mm || ':' || ss
                    || CASE WHEN fraction <> '0000000' THEN '.' || rtrim(fraction, '0') ELSE '' END
      WHEN 'G' THEN '0:' || hh || ':' || mm || ':' || ss || '.' || fraction
    END;
  END IF;
  WHILE i <= n LOOP
    c := substr(pattern, i, 1);
    IF c IN ('''', '"') THEN
      j := strpos(substr(pattern, i + 1), c);
      IF j = 0 THEN
        RETURN NULL;
      END IF;
      result := result || substr(pattern, i + 1, j - 1);
      i := i + j + 1;
      CONTINUE;
    ELSIF c = '\' THEN
      IF i = n THEN
        RETURN NULL;
      END IF;
      result := result || substr(pattern, i + 1, 1);
      i := i + 2;
      CONTINUE;
    ELSIF c = '%' THEN
      i := i + 1;
      CONTINUE;
    END IF;
    run := 1;
    WHILE i + run <= n AND substr(pattern, i + run, 1) = c LOOP
      run := run + 1;
    END LOOP;
    IF c IN ('h', 'm', 's') AND run > 2 OR c IN ('f', 'F') AND run > 7 OR c = 'd' AND run > 8
       OR c NOT IN ('d', 'h', 'm', 's', 'f', 'F') THEN
      RETURN NULL;
    END IF;
    result := result || CASE c
      WHEN 'd' THEN repeat('0', run)
      WHEN 'h' THEN CASE WHEN run = 2 THEN hh ELSE (hh::integer)::text END
      WHEN 'm' THEN CASE WHEN run = 2 THEN mm ELSE (mm::integer)::text END
      WHEN 's' THEN CASE WHEN run = 2 THEN ss ELSE (ss::integer)::text END
      WHEN 'f' THEN left(fraction, run)
      ELSE rtrim(left(fraction, run), '0')
    END;
    i := i + run;
  END LOOP;
  RETURN result;
END;
$$;

-- BIT columns become BOOLEAN, and T-SQL compares them with 0 and 1. Where
-- the converter cannot know the column's type (a table the script does not
-- create), these operators make the comparison work: FALSE is 0, TRUE is 1.
CREATE OR REPLACE FUNCTION bit_eq_int(boolean, integer) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::integer = $2 $$;
CREATE OR REPLACE FUNCTION bit_ne_int(boolean, integer) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::integer <> $2 $$;
CREATE OR REPLACE FUNCTION int_eq_bit(integer, boolean) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 = $2::integer $$;
CREATE OR REPLACE FUNCTION int_ne_bit(integer, boolean) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 <> $2::integer $$;
DO $$
BEGIN
  IF to_regoperator('=(boolean,integer)') IS NULL THEN
    CREATE OPERATOR = (LEFTARG = boolean, RIGHTARG = integer, FUNCTION = bit_eq_int);
  END IF;
  IF to_regoperator('<>(boolean,integer)') IS NULL THEN
    CREATE OPERATOR <> (LEFTARG = boolean, RIGHTARG = integer, FUNCTION = bit_ne_int);
  END IF;
  IF to_regoperator('=(integer,boolean)') IS NULL THEN
    CREATE OPERATOR = (LEFTARG = integer, RIGHTARG = boolean, FUNCTION = int_eq_bit);
  END IF;
  IF to_regoperator('<>(integer,boolean)') IS NULL THEN
    CREATE OPERATOR <> (LEFTARG = integer, RIGHTARG = boolean, FUNCTION = int_ne_bit);
  END IF;
END
$$;
-- T-SQL orders a BIT beside an integer as the integer 0 or 1 too
-- (IsDeleted <= CASE @all WHEN 0 THEN 0 ELSE 1 END).
CREATE OR REPLACE FUNCTION bit_lt_int(boolean, integer) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::integer < $2 $$;
CREATE OR REPLACE FUNCTION bit_le_int(boolean, integer) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::integer <= $2 $$;
CREATE OR REPLACE FUNCTION bit_gt_int(boolean, integer) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::integer > $2 $$;
CREATE OR REPLACE FUNCTION bit_ge_int(boolean, integer) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::integer >= $2 $$;
CREATE OR REPLACE FUNCTION int_lt_bit(integer, boolean) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 < $2::integer $$;
CREATE OR REPLACE FUNCTION int_le_bit(integer, boolean) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 <= $2::integer $$;
CREATE OR REPLACE FUNCTION int_gt_bit(integer, boolean) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 > $2::integer $$;
CREATE OR REPLACE FUNCTION int_ge_bit(integer, boolean) RETURNS boolean
  LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 >= $2::integer $$;
DO $$
DECLARE
  op record;
BEGIN
  FOR op IN SELECT * FROM (VALUES ('<', 'lt'), ('<=', 'le'), ('>', 'gt'), ('>=', 'ge')) AS o(symbol, name) LOOP
    IF to_regoperator(op.symbol || '(boolean,integer)') IS NULL THEN
      EXECUTE format('CREATE OPERATOR %s (LEFTARG = boolean, RIGHTARG = integer, FUNCTION = %I)', op.symbol,
                     'bit_' || op.name || '_int');
    END IF;
    IF to_regoperator(op.symbol || '(integer,boolean)') IS NULL THEN
      EXECUTE format('CREATE OPERATOR %s (LEFTARG = integer, RIGHTARG = boolean, FUNCTION = %I)', op.symbol,
                     'int_' || op.name || '_bit');
    END IF;
  END LOOP;
END
$$;

-- CAST of a value to an integer type truncates in SQL Server and rounds in
-- PostgreSQL: the converter passes a value of a type it does not know
-- through trunc_for_int inside the cast. Integers and BOOLEAN stay as they
-- are; a text reads as a number, and blank text ('' or spaces) as 0, as in
-- SQL Server.
CREATE OR REPLACE FUNCTION trunc_for_int(smallint) RETURNS smallint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 $$;
CREATE OR REPLACE FUNCTION trunc_for_int(integer) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 $$;
CREATE OR REPLACE FUNCTION trunc_for_int(bigint) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1 $$;
CREATE OR REPLACE FUNCTION trunc_for_int(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT trunc($1) $$;
CREATE OR REPLACE FUNCTION trunc_for_int(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT trunc($1) $$;
CREATE OR REPLACE FUNCTION trunc_for_int(real) RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT trunc($1) $$;
CREATE OR REPLACE FUNCTION trunc_for_int(money) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT trunc($1::numeric) $$;
CREATE OR REPLACE FUNCTION trunc_for_int(boolean) RETURNS integer LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT $1::integer $$;
CREATE OR REPLACE FUNCTION trunc_for_int(text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN trim($1) = '' THEN 0 ELSE trunc(trim($1)::numeric) END
$$;

-- CAST and CONVERT of text to MONEY or SMALLMONEY, as SQL Server reads it:
-- blanks around it, a currency sign ($, £, €, ¥) before or after a sign,
-- and commas between the digits are let through ('$1,234.5' is 1234.5,
-- '-$5' and '$-5' are -5); blank text is 0. Other text is an error, as in
-- SQL Server.
CREATE OR REPLACE FUNCTION money_from_text(value text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN btrim(value) = '' THEN 0
    ELSE replace(regexp_replace(btrim(value), '^([+-]?)\s*[$£€¥]\s*', '\1'), ',', '')::numeric END
$$;

-- A quotient of DECIMAL or MONEY values as T-SQL gives it: cut toward zero
-- at the scale T-SQL's rules give the quotient, or, where T-SQL cut that
-- scale to fit 38 digits, rounded half away from zero. Worked out on whole
-- numbers, so exact at any size, where PostgreSQL's own quotient keeps some
-- sixteen significant digits and rounds the last. A zero divisor raises
-- division_by_zero, as "/" does.
CREATE OR REPLACE FUNCTION decimal_quotient(dividend numeric, divisor numeric, scale integer, rounded boolean DEFAULT false)
RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN rounded
    THEN round(div(dividend * ('1e' || (scale + 1))::numeric, divisor) * ('1e-' || (scale + 1))::numeric, scale)
    ELSE trunc(div(dividend * ('1e' || scale)::numeric, divisor) * ('1e-' || scale)::numeric, scale) END
$$;

-- PERCENTILE_CONT and PERCENTILE_DISC over a window: PostgreSQL has these
-- aggregates but no window form of them. The converted call hands the
-- partition's values as an array (array_agg(v) OVER (PARTITION BY g)) and
-- whether WITHIN GROUP ordered them descending; NULLs count for neither, as
-- in SQL Server. A continuous percentile f of a descending order is the
-- percentile 1 - f of the ascending one.
CREATE OR REPLACE FUNCTION percentile_cont_of(fraction double precision, vals anyarray, descending boolean)
RETURNS double precision LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT percentile_cont(CASE WHEN descending THEN 1 - fraction ELSE fraction END) WITHIN GROUP (ORDER BY v::double precision)
  FROM unnest(vals) AS u(v)
$$;
CREATE OR REPLACE FUNCTION percentile_disc_of(fraction double precision, vals anyarray, descending boolean)
RETURNS anyelement LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN descending
    THEN (SELECT percentile_disc(fraction) WITHIN GROUP (ORDER BY v DESC) FROM unnest(vals) AS u(v))
    ELSE (SELECT percentile_disc(fraction) WITHIN GROUP (ORDER BY v) FROM unnest(vals) AS u(v)) END
$$;

-- CAST and CONVERT of text to an integer, FLOAT, REAL, MONEY or SMALLMONEY
-- read blank text ('' or spaces) as 0 in SQL Server, and to a DATETIME or
-- SMALLDATETIME as 1900-01-01; PostgreSQL refuses it. The converted cast
-- reads blank_as(text, '0') or blank_as(text, '1900-01-01'): the second
-- text where the first is blank, else the first; NULL stays NULL.
CREATE OR REPLACE FUNCTION blank_as(value text, blank text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN trim(value) = '' THEN blank ELSE value END $$;

-- pellador_xml_text(node): the string value of an xml node, as .value() of
-- a string type gives it: entities and character references decoded
-- ('a &amp; b' is 'a & b'), a CDATA section's text without its markers, the
-- text of an element and all its descendants, '' for an empty element. The
-- node is what xpath() gives (an element, or the escaped text of a text
-- node or an attribute) or a whole document; NULL, no node, stays NULL.
CREATE OR REPLACE FUNCTION pellador_xml_text(node xml) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT value FROM XMLTABLE('/x' PASSING xmlelement(name x, node) COLUMNS value text PATH '.')
$$;

-- FOR XML PATH('') without TYPE gives the rows' text as XML writes it: &, <
-- and > as entities, a carriage return as &#x0D;. The string_agg that stands
-- for it takes each row's text through this function.
CREATE OR REPLACE FUNCTION pellador_xml_escaped(value text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT replace(replace(replace(replace(value, '&', '&amp;'), '<', '&lt;'), '>', '&gt;'), chr(13), '&#x0D;')
$$;

-- JSON_VALUE, JSON_QUERY, JSON_MODIFY, ISJSON and OPENJSON keep their names.
-- A path is SQL Server's: [lax | strict] $ then .key, ."quoted key" or [n]
-- steps (JSON_MODIFY also takes append first). json_path_steps reads it into
-- parallel arrays, a key or an index per step.
CREATE OR REPLACE FUNCTION json_path_steps(path text, allow_append boolean DEFAULT false,
                                           OUT strict_mode boolean, OUT append_mode boolean,
                                           OUT keys text[], OUT indexes integer[])
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  pos integer := 1;
  m text[];
  rest text;
  bad integer;
BEGIN
  strict_mode := false;
  append_mode := false;
  keys := '{}';
  indexes := '{}';
  IF allow_append THEN
    m := regexp_match(path, '^(append\s+)');
    IF m IS NOT NULL THEN
      append_mode := true;
      pos := pos + length(m[1]);
    END IF;
  END IF;
  m := regexp_match(substr(path, pos), '^((lax|strict)\s+)');
  IF m IS NOT NULL THEN
    strict_mode := m[2] = 'strict';
    pos := pos + length(m[1]);
  END IF;
  IF substr(path, pos, 1) <> '$' THEN
    bad := pos;
  ELSE
    pos := pos + 1;
    WHILE bad IS NULL AND pos <= length(path) LOOP
      rest := substr(path, pos);
      m := regexp_match(rest, '^(\.("(?:[^"\\]|\\.)*"))');
      IF m IS NOT NULL THEN
        keys := keys || (m[2]::json #>> '{}');
        indexes := indexes || NULL::integer;
      ELSE
        m := regexp_match(rest, '^(\.([^."\[\]\s]+))');
        IF m IS NOT NULL THEN
          keys := keys || m[2];
          indexes := indexes || NULL::integer;
        ELSE
          m := regexp_match(rest, '^(\[\s*([0-9]{1,9})\s*\])');
          IF m IS NULL THEN
            bad := pos + CASE WHEN left(rest, 1) = '.' THEN 1 ELSE 0 END;
            EXIT;
          END IF;
          keys := keys || NULL::text;
          indexes := indexes || m[2]::integer;
        END IF;
      END IF;
      pos := pos + length(m[1]);
    END LOOP;
  END IF;
  IF bad IS NOT NULL THEN
    IF bad > length(path) THEN
      RAISE EXCEPTION 'JSON path is not properly formatted. Unexpected end of path at position %.', bad - 1
        USING ERRCODE = 'syntax_error';
    END IF;
    RAISE EXCEPTION 'JSON path is not properly formatted. Unexpected character ''%'' is found at position %.',
      substr(path, bad, 1), bad - 1 USING ERRCODE = 'syntax_error';
  END IF;
END;
$$;

-- The text as json, or SQL Server's error for text that is not JSON, with
-- the character and the position (from 0) where PostgreSQL's parser stopped.
-- A bare scalar ('1', '"a"') is taken: an element of an array that
-- openjson_rows gives is one.
CREATE OR REPLACE FUNCTION json_text_parsed(expression text) RETURNS json
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  detail text;
  context text;
  m text[];
  token text;
  snippet text;
  line_start integer := 1;
  token_end integer;
BEGIN
  RETURN expression::json;
EXCEPTION WHEN invalid_text_representation OR untranslatable_character THEN
  GET STACKED DIAGNOSTICS detail = PG_EXCEPTION_DETAIL, context = PG_EXCEPTION_CONTEXT;
  token := coalesce((regexp_match(detail, '^Token "(.*)" is invalid\.$'))[1],
                    (regexp_match(detail, 'but found "(.*)"\.$'))[1],
                    (regexp_match(detail, '^Escape sequence "(.*)" is invalid\.$'))[1]);
  -- The context line ends where the bad token ends.
  m := regexp_match(context, '^JSON data, line (\d+): (?:\.\.\.)?(.*?)(?:\.\.\.)?$', 'n');
  IF token IS NOT NULL AND token <> '' AND m IS NOT NULL THEN
    FOR i IN 2 .. m[1]::integer LOOP
      line_start := line_start + strpos(substr(expression, line_start), E'\n');
    END LOOP;
    snippet := m[2];
    IF strpos(substr(expression, line_start), snippet) > 0 THEN
      token_end := line_start + strpos(substr(expression, line_start), snippet) - 1 + length(snippet);
      RAISE EXCEPTION 'JSON text is not properly formatted. Unexpected character ''%'' is found at position %.',
        left(token, 1), token_end - length(token) - 1 USING ERRCODE = 'invalid_json_text';
    END IF;
  END IF;
  IF expression !~ '\S' THEN
    RAISE EXCEPTION 'JSON text is not properly formatted. Unexpected end of text at position %.', length(expression)
      USING ERRCODE = 'invalid_json_text';
  END IF;
  RAISE EXCEPTION 'JSON text is not properly formatted. %', detail USING ERRCODE = 'invalid_json_text';
END;
$$;

-- The value the steps lead to, NULL when a step finds nothing (a key on an
-- array, an index past the end). Of keys written twice the first counts.
CREATE OR REPLACE FUNCTION json_path_find(doc json, keys text[], indexes integer[]) RETURNS json
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  found json := doc;
BEGIN
  FOR step IN 1 .. coalesce(array_length(indexes, 1), 0) LOOP
    IF indexes[step] IS NOT NULL THEN
      IF json_typeof(found) <> 'array' THEN
        RETURN NULL;
      END IF;
      found := found -> indexes[step];
    ELSE
      IF json_typeof(found) <> 'object' THEN
        RETURN NULL;
      END IF;
      SELECT e.value INTO found FROM json_each(found) AS e WHERE e.key = keys[step] LIMIT 1;
    END IF;
    IF found IS NULL THEN
      RETURN NULL;
    END IF;
  END LOOP;
  RETURN found;
END;
$$;

-- STRING_SPLIT(s, separator [, enable_ordinal]): a row per piece of s
-- between separators, in order, empty pieces included ('' gives one empty
-- row, NULL none); with enable_ordinal 1 each row has its position, from 1.
-- The separator is one character, as SQL Server's parameter type demands.
CREATE OR REPLACE FUNCTION string_split_pieces(string text, separator text) RETURNS TABLE (value text, ordinal bigint)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF separator IS NULL OR length(separator) <> 1 THEN
    RAISE EXCEPTION 'Procedure expects parameter ''separator'' of type ''nchar(1)/nvarchar(1)''.';
  END IF;
  IF string IS NULL THEN
    RETURN;
  END IF;
  -- string_to_array gives no element at all for ''.
  IF string = '' THEN
    RETURN QUERY SELECT ''::text, 1::bigint;
    RETURN;
  END IF;
  RETURN QUERY SELECT piece.value, piece.ordinal
    FROM unnest(string_to_array(string, separator)) WITH ORDINALITY AS piece(value, ordinal);
END;
$$;

CREATE OR REPLACE FUNCTION string_split(string text, separator text) RETURNS TABLE (value varchar)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT p.value::varchar FROM string_split_pieces(string, separator) AS p ORDER BY p.ordinal
$$;

-- A NULL or 0 enable_ordinal leaves the column empty; another value than
-- 0 or 1 is an error.
CREATE OR REPLACE FUNCTION string_split(string text, separator text, enable_ordinal integer)
RETURNS TABLE (value varchar, ordinal bigint)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF enable_ordinal IS NOT NULL AND enable_ordinal NOT IN (0, 1) THEN
    RAISE EXCEPTION 'Invalid parameter value for enable_ordinal: %', enable_ordinal;
  END IF;
  RETURN QUERY SELECT p.value::varchar, CASE WHEN enable_ordinal = 1 THEN p.ordinal END
    FROM string_split_pieces(string, separator) AS p ORDER BY p.ordinal;
END;
$$;

-- JSON_VALUE(json, path): the scalar at the path as text, strings without
-- their quotes and escapes, numbers as written (1.50 stays 1.50), JSON null
-- NULL. Lax: NULL for a missing path, an object or array, or more than 4000
-- characters; strict: an error for each. The whole text must be JSON (SQL
-- Server stops reading once it has the value).
CREATE OR REPLACE FUNCTION json_value(expression text, path text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  p record;
  found json;
  result text;
BEGIN
  p := json_path_steps(path);
  found := json_path_find(json_text_parsed(expression), p.keys, p.indexes);
  IF found IS NULL THEN
    IF p.strict_mode THEN
      RAISE EXCEPTION 'Property cannot be found on the specified JSON path.' USING ERRCODE = 'sql_json_member_not_found';
    END IF;
    RETURN NULL;
  END IF;
  IF json_typeof(found) IN ('object', 'array') THEN
    IF p.strict_mode THEN
      RAISE EXCEPTION 'Scalar value cannot be found in the specified JSON path.' USING ERRCODE = 'sql_json_scalar_required';
    END IF;
    RETURN NULL;
  END IF;
  result := found #>> '{}';
  IF length(result) > 4000 THEN
    IF p.strict_mode THEN
      RAISE EXCEPTION 'String value in the specified JSON path would be truncated.' USING ERRCODE = 'string_data_right_truncation';
    END IF;
    RETURN NULL;
  END IF;
  RETURN result;
END;
$$;

-- JSON_QUERY(json [, path]): the object or array at the path, its text as
-- the document writes it (type json, so that JSON_MODIFY inserts it as JSON,
-- not as a string). Lax: NULL for a scalar or a missing path; strict: errors.
CREATE OR REPLACE FUNCTION json_query(expression text, path text) RETURNS json
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  p record;
  found json;
BEGIN
  p := json_path_steps(path);
  found := json_path_find(json_text_parsed(expression), p.keys, p.indexes);
  IF found IS NULL THEN
    IF p.strict_mode THEN
      RAISE EXCEPTION 'Property cannot be found on the specified JSON path.' USING ERRCODE = 'sql_json_member_not_found';
    END IF;
    RETURN NULL;
  END IF;
  IF json_typeof(found) NOT IN ('object', 'array') THEN
    IF p.strict_mode THEN
      RAISE EXCEPTION 'Object or array cannot be found in the specified JSON path.' USING ERRCODE = 'sql_json_object_not_found';
    END IF;
    RETURN NULL;
  END IF;
  -- The whole text keeps no blanks around it.
  RETURN CASE WHEN array_length(p.indexes, 1) IS NULL THEN btrim(found::text, E' \t\r\n')::json ELSE found END;
END;
$$;

CREATE OR REPLACE FUNCTION json_query(expression text) RETURNS json
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT json_query(expression, '$') $$;

-- ISJSON(s): 1 for a JSON object or array, 0 for anything else (a bare
-- scalar such as '1' or '"a"', blanks, text that is not JSON), as SQL Server
-- gives without a type argument.
CREATE OR REPLACE FUNCTION isjson(expression text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  RETURN CASE WHEN json_typeof(expression::json) IN ('object', 'array') THEN 1 ELSE 0 END;
EXCEPTION WHEN invalid_text_representation OR untranslatable_character THEN
  RETURN 0;
END;
$$;

-- A JSON value as OPENJSON's value column has it: a string without quotes,
-- null as NULL, anything else as written; and its type column.
CREATE OR REPLACE FUNCTION json_value_text(item json) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE json_typeof(item) WHEN 'string' THEN item #>> '{}' WHEN 'null' THEN NULL ELSE item::text END
$$;

CREATE OR REPLACE FUNCTION json_type_code(item json) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE json_typeof(item) WHEN 'null' THEN 0 WHEN 'string' THEN 1 WHEN 'number' THEN 2 WHEN 'boolean' THEN 3
                                WHEN 'array' THEN 4 WHEN 'object' THEN 5 END
$$;

-- The object or array at a path for OPENJSON: NULL when the path is missing
-- (an error in strict mode); a scalar is an error.
CREATE OR REPLACE FUNCTION json_open_at(expression text, path text) RETURNS json
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  p record;
  found json;
BEGIN
  p := json_path_steps(path);
  found := json_path_find(json_text_parsed(expression), p.keys, p.indexes);
  IF found IS NULL AND p.strict_mode THEN
    RAISE EXCEPTION 'Property cannot be found on the specified JSON path.' USING ERRCODE = 'sql_json_member_not_found';
  END IF;
  IF json_typeof(found) NOT IN ('object', 'array') THEN
    RAISE EXCEPTION 'Value referenced by JSON path is not an array or object and cannot be opened with OPENJSON.'
      USING ERRCODE = 'sql_json_object_not_found';
  END IF;
  RETURN found;
END;
$$;

-- OPENJSON(json [, path]) without WITH: a row per member of the object (or
-- element of the array, keys '0', '1', ...) at the path, in document order;
-- type 0 null, 1 string, 2 number, 3 true/false, 4 array, 5 object.
CREATE OR REPLACE FUNCTION openjson(expression text, path text) RETURNS TABLE ("key" text, "value" text, "type" integer)
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  doc json := json_open_at(expression, path);
BEGIN
  IF json_typeof(doc) = 'object' THEN
    RETURN QUERY SELECT e.k, json_value_text(e.v), json_type_code(e.v)
                   FROM json_each(doc) WITH ORDINALITY AS e(k, v, n) ORDER BY e.n;
  ELSIF json_typeof(doc) = 'array' THEN
    RETURN QUERY SELECT (e.n - 1)::text, json_value_text(e.v), json_type_code(e.v)
                   FROM json_array_elements(doc) WITH ORDINALITY AS e(v, n) ORDER BY e.n;
  END IF;
END;
$$;

CREATE OR REPLACE FUNCTION openjson(expression text) RETURNS TABLE ("key" text, "value" text, "type" integer)
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT * FROM openjson(expression, '$') $$;

-- OPENJSON(json [, path]) WITH (...) becomes a query over openjson_rows:
-- the JSON text of each element of the array at the path, or the object
-- there as one row; each column is JSON_VALUE (JSON_QUERY for AS JSON) of
-- the row with the column's path, as SQL Server reads the columns.
CREATE OR REPLACE FUNCTION openjson_rows(expression text, path text) RETURNS SETOF text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  doc json := json_open_at(expression, path);
BEGIN
  IF json_typeof(doc) = 'object' THEN
    RETURN NEXT btrim(doc::text, E' \t\r\n');
  ELSIF json_typeof(doc) = 'array' THEN
    RETURN QUERY SELECT e.v::text FROM json_array_elements(doc) WITH ORDINALITY AS e(v, n) ORDER BY e.n;
  END IF;
END;
$$;

CREATE OR REPLACE FUNCTION openjson_rows(expression text) RETURNS SETOF text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT openjson_rows(expression, '$') $$;

-- A json value (a JSON_QUERY result, a converted FOR JSON) read by these
-- functions as its text.
CREATE OR REPLACE FUNCTION json_value(expression json, path text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT json_value(expression::text, path) $$;
CREATE OR REPLACE FUNCTION json_query(expression json, path text) RETURNS json
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT json_query(expression::text, path) $$;
CREATE OR REPLACE FUNCTION json_query(expression json) RETURNS json
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT json_query(expression::text, '$') $$;
CREATE OR REPLACE FUNCTION isjson(expression json) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT isjson(expression::text) $$;
CREATE OR REPLACE FUNCTION openjson(expression json, path text DEFAULT '$')
RETURNS TABLE ("key" text, "value" text, "type" integer)
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT * FROM openjson(expression::text, path) $$;
CREATE OR REPLACE FUNCTION openjson_rows(expression json, path text DEFAULT '$') RETURNS SETOF text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT openjson_rows(expression::text, path) $$;

-- FOR JSON's object of one row, its NULL members left out. The members
-- named in fragments (JSON_QUERY columns) go in as written, nulls inside
-- them kept; the others as json_strip_nulls writes them.
CREATE OR REPLACE FUNCTION for_json_object(obj json, fragments text[]) RETURNS json
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ('{' || coalesce(string_agg(to_json(e.key)::text || ':' ||
             CASE WHEN e.key = ANY (fragments) THEN btrim(e.value::text, E' \t\r\n')
                  ELSE json_strip_nulls(e.value)::text END, ',' ORDER BY e.n), '') || '}')::json
  FROM json_each(obj) WITH ORDINALITY AS e(key, value, n)
  WHERE json_typeof(e.value) <> 'null'
$$;

-- FOR JSON AUTO over joins. rows: each row's object, its members in the
-- select list's order; levels: the table level of each member (1 for the
-- first table named, 2 for the next, ...); names: the array key of each
-- level after the first. A row's members of one level make its object, which
-- nests in an array of the object of the level before it; rows that follow
-- with the same members of a level up to it (NULL ones included) join that
-- level's object, as SQL Server groups them. NULL members are left out, and
-- the text has no blanks.
CREATE OR REPLACE FUNCTION for_json_auto(rows json, levels integer[], names text[]) RETURNS json
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  depth integer := coalesce(array_length(names, 1), 0) + 1;
  previous text[];
  members text[];
  written text[];
  row_item json;
  open_levels integer := 0;
  same integer;
  result text := '';
BEGIN
  IF rows IS NULL THEN
    RETURN NULL;
  END IF;
  FOR row_item IN SELECT value FROM json_array_elements(rows) LOOP
    -- Each level's members, all of them (for the grouping) and those not NULL.
    SELECT array_agg(coalesce(a.members, '') ORDER BY l), array_agg(coalesce(a.written, '') ORDER BY l)
      INTO members, written
      FROM generate_series(1, depth) AS l
      LEFT JOIN (SELECT levels[e.n] AS level,
                        string_agg(to_json(e.key)::text || ':' || e.value::text, ',' ORDER BY e.n) AS members,
                        string_agg(to_json(e.key)::text || ':' || json_strip_nulls(e.value)::text, ',' ORDER BY e.n)
                          FILTER (WHERE json_typeof(e.value) <> 'null') AS written
                   FROM json_each(row_item) WITH ORDINALITY AS e(key, value, n)
                  GROUP BY levels[e.n]) AS a ON a.level = l;
    same := 0;
    WHILE same < open_levels AND same < depth - 1 AND members[same + 1] = previous[same + 1] LOOP
      same := same + 1;
    END LOOP;
    FOR l IN REVERSE open_levels..same + 1 LOOP
      result := result || CASE WHEN l < depth THEN ']}' ELSE '}' END;
    END LOOP;
    IF result <> '' THEN
      result := result || ',';
    END IF;
    FOR l IN same + 1..depth LOOP
      result := result || '{' || written[l];
      IF l < depth THEN
        result := result || CASE WHEN written[l] = '' THEN '' ELSE ',' END || to_json(names[l])::text || ':[';
      END IF;
    END LOOP;
    open_levels := depth;
    previous := members;
  END LOOP;
  FOR l IN REVERSE open_levels..1 LOOP
    result := result || CASE WHEN l < depth THEN ']}' ELSE '}' END;
  END LOOP;
  RETURN ('[' || result || ']')::json;
END;
$$;

-- Where the JSON value that starts at position i of c (a valid JSON text cut
-- into its characters) ends: the position after it.
CREATE OR REPLACE FUNCTION json_value_end(c text[], i integer) RETURNS integer
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  depth integer := 0;
BEGIN
  IF c[i] NOT IN ('"', '{', '[') THEN
    -- A number, true, false or null.
    WHILE c[i] NOT IN (',', '}', ']', ' ', E'\t', E'\n', E'\r') LOOP
      i := i + 1;
    END LOOP;
    RETURN i;
  END IF;
  LOOP
    IF c[i] = '"' THEN
      i := i + 1;
      WHILE c[i] <> '"' LOOP
        i := i + CASE WHEN c[i] = '\' THEN 2 ELSE 1 END;
      END LOOP;
    ELSIF c[i] IN ('{', '[') THEN
      depth := depth + 1;
    ELSIF c[i] IN ('}', ']') THEN
      depth := depth - 1;
    END IF;
    i := i + 1;
    EXIT WHEN depth = 0;
  END LOOP;
  RETURN i;
END;
$$;

-- JSON_MODIFY's work on the text, the new value given as JSON text (NULL
-- for NULL). The value is spliced into the text as SQL Server does: the rest
-- keeps its blanks and its order. A new key goes after the object's last
-- member (",key":value with no blank), an appended element after the
-- array's last one; a deleted member takes the comma after it (before it
-- when it is the last). Where SQL Server's output is not known: lax append
-- of NULL and lax append to a value that is no array leave the text as it
-- is, a NULL given to an element of an array (lax) makes it null.
CREATE OR REPLACE FUNCTION json_modify_text(expression text, path text, new_value text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  p record;
  c text[];
  steps integer;
  step integer;
  i integer;
  vs integer;         -- the current value: c[vs] to c[ve - 1]
  ve integer;
  item_s integer;     -- a member's key (or an element) starts here
  val_s integer;
  val_e integer;
  key_text text;
  idx integer;
  found boolean := true;
  in_object boolean;
  member_s integer;   -- the member (element) found at the last step
  prev_e integer;     -- the end of the one before it, NULL for the first
  next_s integer;     -- the start of the one after it, NULL for the last
  last_e integer;     -- the end of the container's last value, NULL when empty
  parent_s integer;
  inserted text;
BEGIN
  IF expression IS NULL OR path IS NULL THEN
    RETURN NULL;
  END IF;
  p := json_path_steps(path, true);
  PERFORM json_text_parsed(expression);
  c := string_to_array(expression, NULL);
  steps := coalesce(array_length(p.indexes, 1), 0);
  vs := 1;
  WHILE c[vs] IN (' ', E'\t', E'\n', E'\r') LOOP
    vs := vs + 1;
  END LOOP;
  ve := json_value_end(c, vs);
  FOR s IN 1 .. steps LOOP
    step := s;
    parent_s := vs;
    in_object := p.indexes[s] IS NULL;
    IF (in_object AND c[vs] <> '{') OR (NOT in_object AND c[vs] <> '[') THEN
      found := false;
      last_e := NULL;
      EXIT;
    END IF;
    found := false;
    prev_e := NULL;
    next_s := NULL;
    last_e := NULL;
    idx := 0;
    i := vs + 1;
    WHILE c[i] IN (' ', E'\t', E'\n', E'\r') LOOP
      i := i + 1;
    END LOOP;
    WHILE c[i] NOT IN ('}', ']') LOOP
      item_s := i;
      IF in_object THEN
        i := json_value_end(c, i);
        key_text := array_to_string(c[item_s:i - 1], '')::json #>> '{}';
        WHILE c[i] IN (' ', E'\t', E'\n', E'\r', ':') LOOP
          i := i + 1;
        END LOOP;
      END IF;
      val_s := i;
      val_e := json_value_end(c, i);
      IF found THEN
        next_s := item_s;
        EXIT;
      END IF;
      IF (in_object AND key_text = p.keys[s]) OR (NOT in_object AND idx = p.indexes[s]) THEN
        found := true;
        member_s := item_s;
        prev_e := last_e;
        vs := val_s;
        ve := val_e;
      END IF;
      last_e := val_e;
      idx := idx + 1;
      i := val_e;
      WHILE c[i] IN (' ', E'\t', E'\n', E'\r', ',') LOOP
        i := i + 1;
      END LOOP;
    END LOOP;
    EXIT WHEN NOT found;
  END LOOP;

  IF NOT found THEN
    IF p.strict_mode THEN
      RAISE EXCEPTION 'Property cannot be found on the specified JSON path.' USING ERRCODE = 'sql_json_member_not_found';
    END IF;
    -- Lax: only a missing key of an object that is there can be added.
    IF new_value IS NULL OR step < steps OR NOT in_object OR c[parent_s] <> '{' THEN
      RETURN expression;
    END IF;
    inserted := '"' || string_escape(p.keys[steps], 'json') || '":'
                || CASE WHEN p.append_mode THEN '[' || new_value || ']' ELSE new_value END;
    IF last_e IS NULL THEN
      RETURN array_to_string(c[1:parent_s], '') || inserted || array_to_string(c[parent_s + 1:], '');
    END IF;
    RETURN array_to_string(c[1:last_e - 1], '') || ',' || inserted || array_to_string(c[last_e:], '');
  END IF;

  IF p.append_mode THEN
    IF c[vs] <> '[' THEN
      IF p.strict_mode THEN
        RAISE EXCEPTION 'Array cannot be found in the specified JSON path.' USING ERRCODE = 'sql_json_array_not_found';
      END IF;
      RETURN expression;
    END IF;
    IF new_value IS NULL AND NOT p.strict_mode THEN
      RETURN expression;
    END IF;
    i := ve - 2;
    WHILE c[i] IN (' ', E'\t', E'\n', E'\r') LOOP
      i := i - 1;
    END LOOP;
    RETURN array_to_string(c[1:i], '') || CASE WHEN c[i] = '[' THEN '' ELSE ',' END || coalesce(new_value, 'null')
           || array_to_string(c[i + 1:], '');
  END IF;

  IF steps = 0 THEN
    RAISE EXCEPTION 'JSON path is not properly formatted. JSON_MODIFY needs a property or an element after $.'
      USING ERRCODE = 'syntax_error';
  END IF;
  IF new_value IS NULL AND NOT p.strict_mode AND in_object THEN
    IF next_s IS NOT NULL THEN
      RETURN array_to_string(c[1:member_s - 1], '') || array_to_string(c[next_s:], '');
    ELSIF prev_e IS NOT NULL THEN
      RETURN array_to_string(c[1:prev_e - 1], '') || array_to_string(c[ve:], '');
    END IF;
    RETURN array_to_string(c[1:member_s - 1], '') || array_to_string(c[ve:], '');
  END IF;
  RETURN array_to_string(c[1:vs - 1], '') || coalesce(new_value, 'null') || array_to_string(c[ve:], '');
END;
$$;

-- JSON_MODIFY(json, path, value): the text with the value at the path set,
-- added, appended (append) or, for NULL in lax mode, deleted. A string value
-- is put in as a JSON string (escaped as STRING_ESCAPE does), a number as
-- written, a BOOLEAN (BIT) as true or false, and a json value (JSON_QUERY,
-- a converted FOR JSON) as JSON. SQL Server also puts JSON_MODIFY's own
-- result in as JSON: the conversion casts such a value to json.
CREATE OR REPLACE FUNCTION json_modify(expression text, path text, new_value text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT json_modify_text(expression, path, '"' || string_escape(new_value, 'json') || '"')
$$;

CREATE OR REPLACE FUNCTION json_modify(expression text, path text, new_value integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT json_modify_text(expression, path, new_value::text) $$;

CREATE OR REPLACE FUNCTION json_modify(expression text, path text, new_value bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT json_modify_text(expression, path, new_value::text) $$;

CREATE OR REPLACE FUNCTION json_modify(expression text, path text, new_value numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT json_modify_text(expression, path, new_value::text) $$;

-- A FLOAT is written with the fewest digits that read back as it (1E+20
-- where SQL Server may write 1e+020).
CREATE OR REPLACE FUNCTION json_modify(expression text, path text, new_value double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT json_modify_text(expression, path, new_value::text) $$;

CREATE OR REPLACE FUNCTION json_modify(expression text, path text, new_value boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT json_modify_text(expression, path, CASE WHEN new_value THEN 'true' WHEN NOT new_value THEN 'false' END)
$$;

CREATE OR REPLACE FUNCTION json_modify(expression text, path text, new_value json) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT json_modify_text(expression, path, btrim(new_value::text, E' \t\r\n'))
$$;

-- The unique index without a PRIMARY KEY or UNIQUE constraint that a
-- duplicate key's message names (its last quoted name), NULL for any other.
CREATE OR REPLACE FUNCTION duplicate_key_index(message text) RETURNS name
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT i.relname FROM pg_class i
   WHERE i.relkind = 'i'
     AND i.relname = substring(message FROM '["«]([^"«»]+)["»][^"«»]*$')
     AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.oid AND c.contype IN ('p', 'u'))
   LIMIT 1
$$;

-- SQL Server's errors for PostgreSQL's SQLSTATEs, one row each: its number,
-- its severity as sys.messages gives it, and whether it ends the batch
-- whatever XACT_ABORT says (a conversion error, a deadlock, a name that does
-- not resolve), where other errors end only their statement. Where one
-- SQLSTATE is several SQL Server errors, a pattern of the message picks
-- the row (text that is no number for a DECIMAL, NUMERIC or FLOAT is 8114,
-- for an integer 245), and a row without one serves the rest.
CREATE OR REPLACE FUNCTION system_error(state text, message text DEFAULT NULL,
  OUT number integer, OUT severity integer, OUT ends_batch boolean)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT e.number, e.severity, e.ends_batch FROM (VALUES
    ('22012', NULL, 8134, 16, false),  -- divide by zero
    ('23505', NULL, 2627, 14, false),  -- duplicate key (2601 for a unique index, error_number_of)
    ('23503', NULL,  547, 16, false),  -- foreign key
    ('23514', NULL,  547, 16, false),  -- check constraint
    ('44000', NULL,  550, 16, false),  -- a row a view's WITH CHECK OPTION refuses
    ('23502', NULL,  515, 16, false),  -- NULL into a NOT NULL column
    ('22003', NULL, 8115, 16, false),  -- arithmetic overflow
    ('22P02', 'invalid input syntax for type (numeric|double precision|real)', 8114, 16, true),
    ('22P02', NULL,  245, 16, true),   -- conversion failed
    ('22007', NULL,  241, 16, true),   -- date or time conversion failed
    ('22008', NULL,  242, 16, true),   -- date or time out of range
    ('22001', NULL, 8152, 16, false),  -- string data truncated
    ('22011', NULL,  536, 16, false),  -- a negative length in LEFT, RIGHT or SUBSTRING
    ('21000', NULL,  512, 16, false),  -- a subquery gave more than one row
    ('0A000', 'cannot truncate a table referenced in a foreign key constraint', 4712, 16, false),
    ('40P01', NULL, 1205, 13, true),   -- deadlock victim
    ('40001', NULL, 1205, 13, true),   -- serialization failure: a victim too, which a retry of 1205 retries
    ('55P03', NULL, 1222, 16, false),  -- lock timeout
    ('42501', NULL,  229, 14, false),  -- permission denied
    ('42P01', NULL,  208, 16, true),   -- invalid object name
    ('42703', NULL,  207, 16, true),   -- invalid column name
    ('42883', NULL, 2812, 16, false)   -- routine not found
  ) AS e(state, pattern, number, severity, ends_batch)
  WHERE e.state = system_error.state AND (e.pattern IS NULL OR system_error.message ~ e.pattern)
  ORDER BY e.pattern IS NULL
  LIMIT 1
$$;

-- The error functions of a CATCH part, from what PostgreSQL's exception
-- handler knows: its SQLSTATE and, through GET STACKED DIAGNOSTICS, the
-- detail and context of the error.
--
-- error_number_of: SQL Server's number for the SQLSTATE (system_error). An
-- error the routine raised (P0001) gives the number a converted THROW or
-- RAISERROR put in its detail ('T-SQL error n, state s', 'T-SQL error n,
-- severity v, state s'), else 50000, RAISERROR's number; a SQLSTATE with no
-- counterpart gives 50000 too. A duplicate key is 2601 where the message
-- names a unique index that no PRIMARY KEY or UNIQUE constraint owns.
-- The two-argument version of an older load would make a call ambiguous.
DO $$
BEGIN
  IF to_regprocedure('error_number_of(text, text)') IS NOT NULL THEN
    DROP FUNCTION error_number_of(text, text);
  END IF;
END $$;
CREATE OR REPLACE FUNCTION error_number_of(state text, detail text DEFAULT NULL, message text DEFAULT NULL)
RETURNS integer LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN state = 'P0001' THEN COALESCE(substring(detail FROM '^T-SQL error (-?[0-9]+)(?:, severity -?[0-9]+)?, state -?[0-9]+$')::integer, 50000)
    WHEN state = '23505' AND duplicate_key_index(message) IS NOT NULL THEN 2601
    ELSE COALESCE((system_error(state, message)).number, 50000)
  END
$$;

-- error_state_of: the state a converted THROW or RAISERROR put in its
-- detail, else 1.
CREATE OR REPLACE FUNCTION error_state_of(state text, detail text DEFAULT NULL) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN state = 'P0001'
    THEN COALESCE(substring(detail FROM '^T-SQL error -?[0-9]+(?:, severity -?[0-9]+)?, state (-?[0-9]+)$')::integer, 1)
    ELSE 1 END
$$;

-- error_severity_of: the severity a converted RAISERROR put in its detail,
-- else 16 (a THROW's); a system error's is SQL Server's (system_error).
CREATE OR REPLACE FUNCTION error_severity_of(state text, detail text DEFAULT NULL) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN state = 'P0001'
    THEN COALESCE(substring(detail FROM '^T-SQL error -?[0-9]+, severity (-?[0-9]+), state -?[0-9]+$')::integer, 16)
    ELSE COALESCE((system_error(state)).severity, 16) END
$$;

-- error_ends_batch: whether SQL Server ends the batch at this error
-- whatever XACT_ABORT says, so that a statement whose @@ERROR is read after
-- it does not go on from it.
CREATE OR REPLACE FUNCTION error_ends_batch(state text, message text DEFAULT NULL) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT COALESCE((system_error(state, message)).ends_batch, false)
$$;

-- Where an error arose, in the T-SQL of the routine it arose in. A routine
-- whose script reads ERROR_LINE() or ERROR_PROCEDURE() ends its body with a
-- line that gives its T-SQL name and its lines:
--   -- T-SQL routine usp_Order, lines 2:3 4=3 6:4
-- where body line 2 is T-SQL line 3, line 3 line 4; lines 4 and 5 are T-SQL
-- line 3 (a pair with "=" gives the lines after it the same line), and
-- body line 6 is T-SQL line 4, each line after it one more (a name left
-- out is PostgreSQL's). The context of the error names the routines it went
-- through, innermost first: the first PL/pgSQL routine with such a line is
-- where the error arose (one of this file's routines, which has none, is
-- passed over); without one, the first PL/pgSQL routine, its PostgreSQL
-- name and body line. The lines and names are those of the routine as it
-- is now.
CREATE OR REPLACE FUNCTION error_place_of(context text, OUT routine text, OUT line integer)
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  frame text[];
  source text;
  places text[];
  body_line integer;
  first_routine text;
  first_line integer;
  pair text[];
BEGIN
  FOR frame IN
    SELECT regexp_match(f, '^PL/pgSQL function (.*) line ([0-9]+)')
      FROM regexp_split_to_table(context, E'\n') AS f
  LOOP
    CONTINUE WHEN frame IS NULL;
    body_line := frame[2]::integer;
    SELECT p.prosrc, p.proname INTO source, routine FROM pg_proc p WHERE p.oid = to_regprocedure(frame[1]);
    IF first_routine IS NULL THEN
      first_routine := COALESCE(routine, split_part(frame[1], '(', 1));
      first_line := body_line;
    END IF;
    places := regexp_match(source, E'\n-- T-SQL routine ([^\n]*), lines ([0-9:= ]*)[[:space:]]*$');
    IF places IS NOT NULL THEN
      routine := NULLIF(places[1], '');
      line := NULL;
      FOR pair IN SELECT regexp_match(p, '^([0-9]+)([:=])([0-9]+)$') FROM regexp_split_to_table(btrim(places[2]), ' +') AS p LOOP
        EXIT WHEN pair IS NULL OR pair[1]::integer > body_line;
        line := pair[3]::integer + CASE WHEN pair[2] = ':' THEN body_line - pair[1]::integer ELSE 0 END;
      END LOOP;
      IF line IS NULL THEN
        line := (regexp_match(places[2], '[:=]([0-9]+)'))[1]::integer;
      END IF;
      routine := COALESCE(routine, (SELECT p.proname FROM pg_proc p WHERE p.oid = to_regprocedure(frame[1])));
      RETURN;
    END IF;
  END LOOP;
  routine := first_routine;
  line := first_line;
END
$$;

-- error_line_of: ERROR_LINE(), the T-SQL line where the error arose
-- (error_place_of), or NULL.
CREATE OR REPLACE FUNCTION error_line_of(context text) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT (error_place_of(context)).line
$$;

-- error_procedure_of: ERROR_PROCEDURE(), the routine where the error arose
-- (error_place_of), or `routine` when the context names none.
CREATE OR REPLACE FUNCTION error_procedure_of(context text, routine text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT COALESCE((error_place_of(context)).routine, routine)
$$;

-- The error a CATCH part handles, for the routines it calls: ERROR_NUMBER(),
-- ERROR_MESSAGE(), ERROR_SEVERITY(), ERROR_STATE(), ERROR_LINE() and
-- ERROR_PROCEDURE() outside a CATCH part read it, NULL outside any. A
-- converted CATCH part keeps its error with error_push before each EXEC and
-- gives the outer one back with error_pop after it; the errors are a stack
-- in a setting of the transaction, which an error out of the call undoes
-- with the rest of the call's work.
CREATE OR REPLACE FUNCTION error_push(state text, message text, detail text, context text, routine text)
RETURNS void LANGUAGE sql AS $$
  SELECT set_config('pellador.errors',
    (COALESCE(NULLIF(current_setting('pellador.errors', TRUE), ''), '[]')::jsonb
     || jsonb_build_array(jsonb_build_object(
          'number', error_number_of(state, detail, message), 'message', message, 'severity', error_severity_of(state, detail),
          'state', error_state_of(state, detail), 'line', error_line_of(context),
          'procedure', error_procedure_of(context, routine))))::text,
    TRUE);
$$;

CREATE OR REPLACE FUNCTION error_pop() RETURNS void LANGUAGE sql AS $$
  SELECT set_config('pellador.errors',
    (COALESCE(NULLIF(current_setting('pellador.errors', TRUE), ''), '[]')::jsonb - (-1))::text, TRUE);
$$;

-- The innermost kept error, NULL when none.
CREATE OR REPLACE FUNCTION error_kept() RETURNS jsonb LANGUAGE sql STABLE AS $$
  SELECT NULLIF(current_setting('pellador.errors', TRUE), '')::jsonb -> -1
$$;

CREATE OR REPLACE FUNCTION error_number() RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT (error_kept() ->> 'number')::integer
$$;

CREATE OR REPLACE FUNCTION error_message() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT error_kept() ->> 'message'
$$;

CREATE OR REPLACE FUNCTION error_severity() RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT (error_kept() ->> 'severity')::integer
$$;

CREATE OR REPLACE FUNCTION error_state() RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT (error_kept() ->> 'state')::integer
$$;

CREATE OR REPLACE FUNCTION error_line() RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT (error_kept() ->> 'line')::integer
$$;

CREATE OR REPLACE FUNCTION error_procedure() RETURNS text LANGUAGE sql STABLE AS $$
  SELECT error_kept() ->> 'procedure'
$$;

-- A value for a libpq connection string: in single quotes, with each quote
-- and backslash escaped, whatever the text holds.
CREATE OR REPLACE FUNCTION conninfo_value(value text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT '''' || replace(replace(value, '\', '\\'), '''', '\''') || ''''
$$;

-- write_committed(statement): a CATCH part's write after its ROLLBACK, which
-- SQL Server commits at once (no transaction is open there) and keeps when
-- the part raises the error again, which here undoes the call's work. The
-- statement (an INSERT whose values the conversion put in as literals) runs
-- through a second connection to the same database, with the caller's
-- search_path, date style and time zone, and commits there at once.
-- The connection needs the dblink extension. It is the foreign server
-- pellador_loopback where the database has one (of the wrapper dblink_fdw,
-- with the host and dbname options, and a user mapping that gives each
-- user's password: dblink connects a non-superuser only with a password
-- that the server asks for), else one over the server's Unix socket as the
-- current user, which dblink takes from a superuser alone. Without the
-- extension, or when the connection or the write fails (a lock held by the
-- caller's own transaction is not waited for past lock_timeout), the
-- statement runs in the caller's transaction, where the error undoes it, and
-- a warning says so.
CREATE OR REPLACE FUNCTION write_committed(statement text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  link name;
  target text;
  connection constant text := 'pellador_write_committed';
  why text;
BEGIN
  SELECT n.nspname INTO link FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
   WHERE e.extname = 'dblink';
  IF link IS NULL THEN
    why := 'the dblink extension is not installed';
  ELSE
    BEGIN
      IF EXISTS (SELECT 1 FROM pg_foreign_server WHERE srvname = 'pellador_loopback') THEN
        target := 'pellador_loopback';
      ELSE
        target := 'host=' || conninfo_value(btrim(split_part(current_setting('unix_socket_directories'), ',', 1)))
               || ' port=' || conninfo_value(current_setting('port'))
               || ' dbname=' || conninfo_value(current_database())
               || ' user=' || conninfo_value(current_user);
      END IF;
      EXECUTE format('SELECT %I.dblink_connect(%L, %L)', link, connection, target);
      BEGIN
        EXECUTE format('SELECT %I.dblink_exec(%L, %L)', link, connection,
          format('SELECT set_config(''search_path'', %L, false), set_config(''DateStyle'', %L, false), '
                 'set_config(''IntervalStyle'', %L, false), set_config(''TimeZone'', %L, false), '
                 'set_config(''lock_timeout'', ''10s'', false); ',
                 current_setting('search_path'), current_setting('DateStyle'), current_setting('IntervalStyle'),
                 current_setting('TimeZone')) || statement);
      EXCEPTION WHEN OTHERS THEN
        EXECUTE format('SELECT %I.dblink_disconnect(%L)', link, connection);
        RAISE;
      END;
      EXECUTE format('SELECT %I.dblink_disconnect(%L)', link, connection);
      RETURN;
    EXCEPTION WHEN OTHERS THEN
      why := SQLERRM;
    END;
  END IF;
  RAISE WARNING 'write_committed: the write runs in the transaction of the call, which an error undoes: %', why;
  EXECUTE statement;
END
$$;

-- COUNT_BIG(x) and COUNT_BIG(*): COUNT, whose result is a bigint already.
CREATE OR REPLACE AGGREGATE count_big(*) (
  SFUNC = int8inc, STYPE = bigint, INITCOND = '0', COMBINEFUNC = int8pl, PARALLEL = SAFE);
CREATE OR REPLACE AGGREGATE count_big("any") (
  SFUNC = int8inc_any, STYPE = bigint, INITCOND = '0', COMBINEFUNC = int8pl, PARALLEL = SAFE);

-- STDEV, STDEVP, VAR and VARP: the sample and population deviations and
-- variances, as a FLOAT as SQL Server gives them (stddev_samp of an
-- integer would give a numeric).
CREATE OR REPLACE AGGREGATE stdev(double precision) (
  SFUNC = float8_accum, STYPE = double precision[], FINALFUNC = float8_stddev_samp,
  COMBINEFUNC = float8_combine, INITCOND = '{0,0,0}', PARALLEL = SAFE);
CREATE OR REPLACE AGGREGATE stdevp(double precision) (
  SFUNC = float8_accum, STYPE = double precision[], FINALFUNC = float8_stddev_pop,
  COMBINEFUNC = float8_combine, INITCOND = '{0,0,0}', PARALLEL = SAFE);
CREATE OR REPLACE AGGREGATE var(double precision) (
  SFUNC = float8_accum, STYPE = double precision[], FINALFUNC = float8_var_samp,
  COMBINEFUNC = float8_combine, INITCOND = '{0,0,0}', PARALLEL = SAFE);
CREATE OR REPLACE AGGREGATE varp(double precision) (
  SFUNC = float8_accum, STYPE = double precision[], FINALFUNC = float8_var_pop,
  COMBINEFUNC = float8_combine, INITCOND = '{0,0,0}', PARALLEL = SAFE);

-- SUSER_SNAME() and APP_NAME(): the login of the session and the name the
-- client gave it.
CREATE OR REPLACE FUNCTION suser_sname() RETURNS varchar
LANGUAGE sql STABLE AS $$ SELECT session_user::varchar $$;

CREATE OR REPLACE FUNCTION app_name() RETURNS varchar
LANGUAGE sql STABLE AS $$ SELECT current_setting('application_name')::varchar $$;

-- IDENT_CURRENT(table): the last value the table's identity column took, in
-- any session; its seed before any; NULL for a table without one.
CREATE OR REPLACE FUNCTION ident_current(table_name text) RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  seq text := identity_sequence(table_name);
  value numeric;
BEGIN
  IF seq IS NULL THEN
    RETURN NULL;
  END IF;
  EXECUTE 'SELECT last_value FROM ' || seq INTO value;
  RETURN value;
END;
$$;

-- ORIGINAL_LOGIN() and SCHEMA_NAME([id]): the session's login, and the name
-- of a schema (the current one without an id).
CREATE OR REPLACE FUNCTION original_login() RETURNS varchar
LANGUAGE sql STABLE AS $$ SELECT session_user::varchar $$;

CREATE OR REPLACE FUNCTION schema_name(id integer DEFAULT NULL) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN id IS NULL THEN current_schema()::varchar
              ELSE (SELECT nspname::varchar FROM pg_namespace WHERE oid = id::oid) END
$$;

-- Before each routine the converted output creates: drops every routine of
-- that schema and name that an earlier output created (it carries the
-- comment 'Converted by Pellador', which no function of this file and none of
-- PostgreSQL's has) and is not the one about to be created: another
-- signature, or the same one of the other kind. No CASCADE: a drop that
-- something depends on fails with PostgreSQL's message. `kind` is PROCEDURE
-- or FUNCTION, `routine_name` the name as the output writes it, `argument_types`
-- its parameter types in parentheses, as to_regprocedure reads them. No SET
-- search_path: the names and types are read as the loading session reads
-- the CREATE that follows.
CREATE OR REPLACE PROCEDURE pellador_drop_older_versions(kind text, routine_name text, argument_types text)
LANGUAGE plpgsql AS $$
DECLARE
  parts text[] := parse_ident(routine_name);
  space text := coalesce(parts[cardinality(parts) - 1], current_schema());
  new_routine oid;
  old record;
BEGIN
  -- Looked for in its own schema only. No routine takes a type not created
  -- yet, nor more than 100 arguments.
  BEGIN
    new_routine := to_regprocedure(quote_ident(space) || '.' || quote_ident(parts[cardinality(parts)]) || argument_types);
  EXCEPTION WHEN undefined_object OR invalid_schema_name OR too_many_arguments THEN
  END;
  FOR old IN SELECT p.oid::regprocedure AS routine, p.prokind FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace
      WHERE s.nspname = space AND p.proname = parts[cardinality(parts)]
        AND obj_description(p.oid, 'pg_proc') = 'Converted by Pellador'
        AND (p.oid IS DISTINCT FROM new_routine OR p.prokind <> CASE upper(kind) WHEN 'PROCEDURE' THEN 'p' ELSE 'f' END) LOOP
    EXECUTE format('DROP %s %s', CASE old.prokind WHEN 'p' THEN 'PROCEDURE' ELSE 'FUNCTION' END, old.routine);
  END LOOP;
END;
$$;

-- A table variable's rows, kept as JSON where a block whose undo may take
-- them begins and after each of its writes inside that block: T-SQL's table
-- variables take no part in transactions. `table_name` is the name as SQL
-- writes it ('"p@trail"'); only a temporary table is read.
CREATE OR REPLACE FUNCTION pellador_kept_rows(table_name text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  kept jsonb;
BEGIN
  EXECUTE format('SELECT jsonb_agg(k.*) FROM %s AS k', ('pg_temp.' || table_name)::regclass) INTO kept;
  RETURN COALESCE(kept, '[]');
END;
$$;

-- The rows of a table variable of a table type, as the array a procedure's
-- table-valued parameter takes: CALL takes no query as an argument.
-- `table_name` is the name as SQL writes it ('"p@rows"'); only a temporary
-- table is read. `model` is a NULL of the type, which the result is an array of.
CREATE OR REPLACE FUNCTION pellador_table_rows(table_name text, model anyelement) RETURNS anyarray
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  result_rows ALIAS FOR $0;
BEGIN
  EXECUTE format('SELECT array_agg(ROW(r.*)::%s) FROM %s AS r', pg_typeof(model), ('pg_temp.' || table_name)::regclass)
    INTO result_rows;
  RETURN COALESCE(result_rows, '{}');
END;
$$;

-- Puts back the rows pellador_kept_rows kept, in a handler whose block's
-- undo took them: the table holds those rows and no others. NULL (nothing
-- kept yet) leaves it empty. Identity values are kept; computed columns are
-- computed again. Returns `kept`.
CREATE OR REPLACE FUNCTION pellador_restore_rows(table_name text, kept jsonb) RETURNS jsonb
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  target regclass := ('pg_temp.' || table_name)::regclass;
  columns text;
BEGIN
  SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO columns
  FROM pg_attribute
  WHERE attrelid = target AND attnum > 0 AND NOT attisdropped AND attgenerated = '';
  EXECUTE format('DELETE FROM %s', target);
  IF kept IS NOT NULL AND jsonb_array_length(kept) > 0 AND columns IS NOT NULL THEN
    EXECUTE format('INSERT INTO %1$s (%2$s) OVERRIDING SYSTEM VALUE SELECT %2$s FROM jsonb_populate_recordset(NULL::%1$s, $1)',
                   target, columns) USING kept;
  END IF;
  RETURN kept;
END;
$$;

-- A result set opened in a block whose undo (a ROLLBACK's) closes its cursor:
-- pellador_kept_result keeps the rows of the table its query filled, with the
-- columns' names and types, in a JSONB value that the undo leaves alone;
-- pellador_restore_result makes the table again from it once the work is
-- undone, so that the cursor opens over the rows T-SQL sent before the
-- ROLLBACK. `table_name` is the name as SQL writes it ('"cur$kept"').
CREATE OR REPLACE FUNCTION pellador_kept_result(table_name text) RETURNS jsonb
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  target regclass := ('pg_temp.' || table_name)::regclass;
  columns jsonb;
  kept jsonb;
BEGIN
  SELECT jsonb_agg(jsonb_build_object('name', attname, 'type', atttypid, 'typmod', atttypmod) ORDER BY attnum)
  INTO columns
  FROM pg_attribute
  WHERE attrelid = target AND attnum > 0 AND NOT attisdropped;
  EXECUTE format('SELECT jsonb_agg(k.*) FROM %s AS k', target) INTO kept;
  RETURN jsonb_build_object('columns', columns, 'rows', COALESCE(kept, '[]'));
END;
$$;

CREATE OR REPLACE FUNCTION pellador_restore_result(table_name text, kept jsonb) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  parts text[] := parse_ident(table_name);
  target regclass;
BEGIN
  IF array_length(parts, 1) <> 1 THEN
    RAISE EXCEPTION 'pellador_restore_result: % is no table name', table_name;
  END IF;
  PERFORM pellador_drop_temp_table(quote_ident(parts[1]));
  -- Each column's name quoted and its type written from its numbers.
  EXECUTE format('CREATE TEMPORARY TABLE %I (%s)', parts[1],
                 (SELECT string_agg(format('%I %s', c->>'name', format_type((c->>'type')::oid, (c->>'typmod')::integer)),
                                    ', ' ORDER BY n)
                  FROM jsonb_array_elements(kept->'columns') WITH ORDINALITY AS e(c, n)));
  target := ('pg_temp.' || quote_ident(parts[1]))::regclass;
  EXECUTE format('INSERT INTO %1$s SELECT * FROM jsonb_populate_recordset(NULL::%1$s, $1)', target)
    USING kept->'rows';
END;
$$;

-- A temporary table that a procedure's result set reads, created again by a
-- later call: dropped, or, while a cursor an earlier call returned still
-- reads it (in the same transaction), renamed aside as name$1, name$2, ...
-- with its indexes, so that the cursor keeps that call's rows and the names
-- are free. Tables set aside earlier that no cursor reads any more are
-- dropped. `table_name` is the name as SQL writes it ('"#items"').
CREATE OR REPLACE FUNCTION pellador_drop_temp_table(table_name text) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  target regclass := to_regclass('pg_temp.' || table_name);
  stored name;
  aside regclass;
  n integer := 0;
BEGIN
  IF target IS NULL THEN
    RETURN;
  END IF;
  SELECT relname INTO stored FROM pg_class WHERE oid = target;
  -- An array, not a query loop: a loop would take a portal name, and the
  -- caller's cursors are named in the order they open.
  FOREACH aside IN ARRAY ARRAY(
    SELECT c.oid::regclass FROM pg_class c
    WHERE c.relnamespace = pg_my_temp_schema() AND c.relkind = 'r'
      AND left(c.relname, length(stored) + 1) = stored || '$'
      AND substr(c.relname, length(stored) + 2) ~ '^[0-9]+$')
  LOOP
    BEGIN
      EXECUTE format('DROP TABLE %s', aside);
    EXCEPTION WHEN object_in_use THEN
      NULL;
    END;
  END LOOP;
  BEGIN
    EXECUTE format('DROP TABLE %s', target);
  EXCEPTION WHEN object_in_use THEN
    LOOP
      n := n + 1;
      EXIT WHEN to_regclass(format('pg_temp.%I', stored || '$' || n)) IS NULL;
    END LOOP;
    EXECUTE format('ALTER TABLE %s RENAME TO %I', target, stored || '$' || n);
    -- Its indexes share the schema with those the next CREATE INDEX names.
    FOREACH aside IN ARRAY ARRAY(SELECT indexrelid::regclass FROM pg_index WHERE indrelid = target)
    LOOP
      EXECUTE format('ALTER INDEX %s RENAME TO %I', aside,
                     (SELECT relname FROM pg_class WHERE oid = aside) || '$' || n);
    END LOOP;
  END;
END;
$$;

-- A call's own temporary table of a name a caller's call still uses (a
-- table variable of a procedure that calls itself, a #table that a nested
-- call creates again, as T-SQL gives each call its own): the caller's is
-- renamed aside with its indexes, as pellador$<oid>, while the call runs, and
-- pellador_show_temp_table names it back when the call ends. `hidden` is
-- what the call hid before, NULL at its first CREATE of the name; then the
-- table there is the call's own, dropped as pellador_drop_temp_table drops
-- it. Returns what the call hid: oid and name of the table and of each
-- index, or '{}' when it found none.
CREATE OR REPLACE FUNCTION pellador_hide_temp_table(table_name text, hidden text[]) RETURNS text[]
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  target regclass := to_regclass('pg_temp.' || table_name);
  kept text[] := '{}';
  rel regclass;
BEGIN
  IF hidden IS NOT NULL OR target IS NULL THEN
    PERFORM pellador_drop_temp_table(table_name);
    RETURN COALESCE(hidden, kept);
  END IF;
  -- An array, not a query loop, which would take a portal name.
  FOREACH rel IN ARRAY ARRAY(SELECT target UNION ALL SELECT indexrelid::regclass FROM pg_index WHERE indrelid = target)
  LOOP
    kept := kept || ARRAY[rel::oid::text, (SELECT relname::text FROM pg_class WHERE oid = rel)];
    EXECUTE format('ALTER %s %s RENAME TO %I', CASE WHEN rel = target THEN 'TABLE' ELSE 'INDEX' END, rel,
                   'pellador$' || rel::oid);
  END LOOP;
  RETURN kept;
END;
$$;

-- The end of a call that hid a caller's table: its own goes (set aside while
-- a cursor reads it) and the caller's takes its name back. NULL `hidden`:
-- the call created no table of the name, and the one there is its caller's.
CREATE OR REPLACE FUNCTION pellador_show_temp_table(table_name text, hidden text[]) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  i integer;
BEGIN
  -- A ROLLBACK that took the rename back took the call's own table too.
  IF hidden IS NULL OR to_regclass('pg_temp.' || table_name)::oid::text = hidden[1] THEN
    RETURN;
  END IF;
  PERFORM pellador_drop_temp_table(table_name);
  FOR i IN 1 .. COALESCE(array_length(hidden, 1), 0) / 2 LOOP
    IF EXISTS (SELECT 1 FROM pg_class WHERE oid = hidden[2 * i - 1]::oid) THEN
      EXECUTE format('ALTER %s %s RENAME TO %I', CASE WHEN i = 1 THEN 'TABLE' ELSE 'INDEX' END,
                     hidden[2 * i - 1]::oid::regclass, hidden[2 * i]);
    END IF;
  END LOOP;
END;
$$;

-- TRUNCATE TABLE of a table that an open result-set cursor of the procedure
-- still reads runs as DELETE, whose rows the cursor keeps (PostgreSQL refuses
-- TRUNCATE of a table in use): this restarts the table's identity as
-- TRUNCATE does, the sequences its columns own. `table_name` as SQL writes
-- it ('"#items"'); a missing table changes nothing.
CREATE OR REPLACE FUNCTION pellador_restart_identity(table_name text) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  sequence_name text;
BEGIN
  -- An array, not a query loop: a loop would take a portal name, and the
  -- caller's cursors are named in the order they open.
  FOREACH sequence_name IN ARRAY ARRAY(
    SELECT s.name FROM pg_attribute a,
      LATERAL (SELECT pg_get_serial_sequence(a.attrelid::regclass::text, a.attname) AS name) s
    WHERE a.attrelid = to_regclass(table_name) AND a.attnum > 0 AND NOT a.attisdropped AND s.name IS NOT NULL)
  LOOP
    EXECUTE format('ALTER SEQUENCE %s RESTART', sequence_name);
  END LOOP;
END;
$$;

-- A procedure's result-set cursors: SQL Server sends its result sets one
-- after the other, and the N-th goes to the N-th cursor parameter. How many
-- of the cursors named a portal open in this session (a call's result sets
-- so far, where its paths sent different numbers), and a cursor's name when
-- its portal is open, else NULL (one no result set filled, or one an error
-- or an undo closed).
CREATE OR REPLACE FUNCTION pellador_open_cursor_count(VARIADIC cursors refcursor[]) RETURNS integer
LANGUAGE sql VOLATILE AS $$
  SELECT count(*)::integer FROM pg_cursors WHERE name = ANY (cursors::text[])
$$;

CREATE OR REPLACE FUNCTION pellador_cursor_if_open(cursor refcursor) RETURNS refcursor
LANGUAGE sql VOLATILE AS $$
  SELECT cursor WHERE EXISTS (SELECT 1 FROM pg_cursors WHERE name = cursor::text)
$$;

-- SQL Server's catalogue views over PostgreSQL's catalogue, for the
-- existence checks routines make (sysobjects, sys.objects, sys.tables,
-- sys.procedures, sys.columns): SQL Server's column names, type codes ('U ',
-- 'V ', 'P ', 'FN', 'TF', 'TR', 'PK', 'F ', 'UQ', 'C ', 'SO') and ids (the
-- oid, as OBJECT_ID gives it). The objects are those of the schemas a user
-- creates and the session's temporary tables. Names compare without letter
-- case, as under SQL Server's usual collation (`name = 'Orders'` finds the
-- table orders), through the collation pellador_ci, where PostgreSQL has ICU;
-- PostgreSQL 15 takes no LIKE on such a column.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_collation WHERE collname = 'pellador_ci' AND collnamespace = current_schema()::regnamespace) THEN
    BEGIN
      CREATE COLLATION pellador_ci (provider = icu, locale = 'und-u-ks-level2', deterministic = false);
    EXCEPTION WHEN OTHERS THEN
      CREATE COLLATION pellador_ci FROM "C";
    END;
  END IF;
  IF to_regnamespace('sys') IS NULL THEN
    CREATE SCHEMA sys;
  END IF;
END $$;

-- The SQL Server type code of a table, view or sequence; NULL for other
-- relations.
CREATE OR REPLACE FUNCTION pellador_relation_type(id oid) RETURNS char(2)
LANGUAGE sql STABLE AS $$
  SELECT CASE relkind WHEN 'r' THEN 'U' WHEN 'p' THEN 'U' WHEN 'f' THEN 'U' WHEN 'v' THEN 'V' WHEN 'm' THEN 'V'
                      WHEN 'S' THEN 'SO' END::char(2)
    FROM pg_class WHERE oid = id
$$;

-- The SQL Server type code of a routine: P, TF for a function that returns
-- rows, FN for another; NULL for a trigger's function and an aggregate.
CREATE OR REPLACE FUNCTION pellador_routine_type(id oid) RETURNS char(2)
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN prokind = 'p' THEN 'P'
              WHEN prokind <> 'f' OR prorettype = 'trigger'::regtype THEN NULL
              WHEN proretset THEN 'TF' ELSE 'FN' END::char(2)
    FROM pg_proc WHERE oid = id
$$;

-- Whether a schema holds a user's objects: not PostgreSQL's own, nor
-- another session's temporary tables.
CREATE OR REPLACE FUNCTION pellador_user_schema(id oid) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN id = pg_my_temp_schema() THEN TRUE
              ELSE nspname NOT IN ('pg_catalog', 'information_schema', 'sys') AND nspname NOT LIKE 'pg\_%' END
    FROM pg_namespace WHERE oid = id
$$;

CREATE OR REPLACE VIEW sys.objects AS
SELECT o.name::varchar(128) COLLATE pellador_ci AS name, o.object_id, NULL::integer AS principal_id,
       o.schema_id, o.parent_object_id, o.type::char(2) COLLATE pellador_ci AS type,
       o.type_desc::varchar(60) COLLATE pellador_ci AS type_desc, NULL::timestamp(3) AS create_date,
       NULL::timestamp(3) AS modify_date, FALSE AS is_ms_shipped, FALSE AS is_published, FALSE AS is_schema_published
  FROM (SELECT c.relname::text AS name, c.oid::integer AS object_id, c.relnamespace::integer AS schema_id,
               0 AS parent_object_id, pellador_relation_type(c.oid) AS type,
               CASE WHEN c.relkind IN ('r', 'p', 'f') THEN 'USER_TABLE' WHEN c.relkind = 'S' THEN 'SEQUENCE_OBJECT'
                    ELSE 'VIEW' END AS type_desc
          FROM pg_class c
         WHERE c.relkind IN ('r', 'p', 'f', 'v', 'm', 'S') AND pellador_user_schema(c.relnamespace)
        UNION ALL
        SELECT p.proname::text, p.oid::integer, p.pronamespace::integer, 0, pellador_routine_type(p.oid),
               CASE pellador_routine_type(p.oid) WHEN 'P' THEN 'SQL_STORED_PROCEDURE'
                    WHEN 'TF' THEN 'SQL_TABLE_VALUED_FUNCTION' ELSE 'SQL_SCALAR_FUNCTION' END
          FROM pg_proc p
         WHERE pellador_routine_type(p.oid) IS NOT NULL AND pellador_user_schema(p.pronamespace)
        UNION ALL
        SELECT t.tgname::text, t.oid::integer, c.relnamespace::integer, t.tgrelid::integer, 'TR', 'SQL_TRIGGER'
          FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid
         WHERE NOT t.tgisinternal AND pellador_user_schema(c.relnamespace)
        UNION ALL
        SELECT k.conname::text, k.oid::integer, k.connamespace::integer, k.conrelid::integer,
               CASE k.contype WHEN 'p' THEN 'PK' WHEN 'u' THEN 'UQ' WHEN 'f' THEN 'F' ELSE 'C' END,
               CASE k.contype WHEN 'p' THEN 'PRIMARY_KEY_CONSTRAINT' WHEN 'u' THEN 'UNIQUE_CONSTRAINT'
                    WHEN 'f' THEN 'FOREIGN_KEY_CONSTRAINT' ELSE 'CHECK_CONSTRAINT' END
          FROM pg_constraint k
         WHERE k.conrelid <> 0 AND k.contype IN ('p', 'u', 'f', 'c') AND pellador_user_schema(k.connamespace)) o;

CREATE OR REPLACE VIEW sys.tables AS
SELECT o.*, 0 AS lob_data_space_id,
       (SELECT max(a.attnum)::integer FROM pg_attribute a WHERE a.attrelid = o.object_id::oid AND a.attnum > 0)
         AS max_column_id_used,
       FALSE AS lock_on_bulk_load, TRUE AS uses_ansi_nulls, FALSE AS is_replicated, FALSE AS is_memory_optimized,
       0 AS temporal_type, 'NON_TEMPORAL_TABLE'::varchar(60) AS temporal_type_desc, NULL::integer AS history_table_id,
       (SELECT c.relkind = 'f' FROM pg_class c WHERE c.oid = o.object_id::oid) AS is_external
  FROM sys.objects o
 WHERE o.type = 'U';

CREATE OR REPLACE VIEW sys.procedures AS
SELECT o.*, FALSE AS is_auto_executed, FALSE AS is_execution_replicated, FALSE AS is_repl_serializable_only,
       FALSE AS skips_repl_constraints
  FROM sys.objects o
 WHERE o.type = 'P';

-- The columns of the tables and views of sys.objects, with SQL Server's type
-- ids, lengths in bytes, precision and scale for PostgreSQL's types.
CREATE OR REPLACE VIEW sys.columns AS
SELECT a.attrelid::integer AS object_id, a.attname::varchar(128) COLLATE pellador_ci AS name,
       a.attnum::integer AS column_id, t.type_id AS system_type_id, t.type_id AS user_type_id,
       t.max_length::smallint AS max_length, t.precision::smallint AS precision, t.scale::smallint AS scale,
       CASE WHEN a.attcollation <> 0 THEN (SELECT l.collname::varchar(128) FROM pg_collation l
                                           WHERE l.oid = a.attcollation) END AS collation_name,
       NOT a.attnotnull AS is_nullable, a.attcollation <> 0 AS is_ansi_padded, FALSE AS is_rowguidcol,
       a.attidentity <> '' AS is_identity, a.attgenerated <> '' AS is_computed, FALSE AS is_filestream,
       FALSE AS is_replicated, FALSE AS is_non_sql_subscribed, FALSE AS is_merge_published,
       FALSE AS is_dts_replicated, FALSE AS is_xml_document, 0 AS xml_collection_id, 0 AS default_object_id,
       0 AS rule_object_id, FALSE AS is_sparse, FALSE AS is_column_set
  FROM pg_attribute a
  JOIN pg_class c ON c.oid = a.attrelid
  CROSS JOIN LATERAL (
    SELECT CASE a.atttypid
             WHEN 'int4'::regtype THEN 56 WHEN 'int8'::regtype THEN 127 WHEN 'int2'::regtype THEN 52
             WHEN 'bool'::regtype THEN 104 WHEN 'numeric'::regtype THEN 108 WHEN 'float8'::regtype THEN 62
             WHEN 'float4'::regtype THEN 59 WHEN 'money'::regtype THEN 60 WHEN 'varchar'::regtype THEN 167
             WHEN 'text'::regtype THEN 167 WHEN 'bpchar'::regtype THEN 175 WHEN 'date'::regtype THEN 40
             WHEN 'time'::regtype THEN 41 WHEN 'timestamp'::regtype THEN 61 WHEN 'timestamptz'::regtype THEN 43
             WHEN 'bytea'::regtype THEN 165 WHEN 'uuid'::regtype THEN 36 WHEN 'xml'::regtype THEN 241
           END AS type_id,
           CASE WHEN a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype) THEN
                  CASE WHEN a.atttypmod > 4 THEN a.atttypmod - 4 ELSE -1 END
                WHEN a.atttypid = 'numeric'::regtype THEN
                  CASE WHEN a.atttypmod <= 4 OR ((a.atttypmod - 4) >> 16) > 28 THEN 17
                       WHEN ((a.atttypmod - 4) >> 16) <= 9 THEN 5 WHEN ((a.atttypmod - 4) >> 16) <= 19 THEN 9
                       ELSE 13 END
                WHEN a.atttypid = 'timestamptz'::regtype THEN 10
                WHEN a.atttypid = 'date'::regtype THEN 3
                WHEN a.atttypid = 'time'::regtype THEN 5
                WHEN a.atttypid = 'bool'::regtype THEN 1
                WHEN a.attlen > 0 THEN a.attlen ELSE -1 END AS max_length,
           CASE a.atttypid
             WHEN 'int4'::regtype THEN 10 WHEN 'int8'::regtype THEN 19 WHEN 'int2'::regtype THEN 5
             WHEN 'bool'::regtype THEN 1 WHEN 'float8'::regtype THEN 53 WHEN 'float4'::regtype THEN 24
             WHEN 'money'::regtype THEN 19 WHEN 'date'::regtype THEN 10 WHEN 'time'::regtype THEN 16
             WHEN 'timestamp'::regtype THEN 23 WHEN 'timestamptz'::regtype THEN 34
             WHEN 'numeric'::regtype THEN CASE WHEN a.atttypmod > 4 THEN (a.atttypmod - 4) >> 16 ELSE 38 END
             ELSE 0 END AS precision,
           CASE a.atttypid
             WHEN 'numeric'::regtype THEN CASE WHEN a.atttypmod > 4 THEN (a.atttypmod - 4) & 65535 ELSE 0 END
             WHEN 'money'::regtype THEN 4 WHEN 'timestamp'::regtype THEN 3 WHEN 'time'::regtype THEN 7
             WHEN 'timestamptz'::regtype THEN 7
             ELSE 0 END AS scale) t
 WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'p', 'f', 'v', 'm')
   AND pellador_user_schema(c.relnamespace);

-- sysobjects, SQL Server's older view of the objects: xtype is the type code,
-- type the older one (K for a primary key or a unique constraint).
CREATE OR REPLACE VIEW sysobjects AS
SELECT o.name, o.object_id AS id, o.type AS xtype, o.schema_id AS uid, 0::smallint AS info, 0 AS status,
       0 AS base_schema_ver, 0 AS replinfo, o.parent_object_id AS parent_obj, o.create_date AS crdate,
       0::smallint AS ftcatid, 0 AS schema_ver, 0 AS stats_schema_ver,
       (CASE WHEN o.type IN ('PK', 'UQ') THEN 'K' ELSE o.type END)::char(2) COLLATE pellador_ci AS type,
       0::smallint AS userstat, 0::smallint AS sysstat, 0::smallint AS indexdel, o.create_date AS refdate,
       0 AS version, 0 AS deltrig, 0 AS instrig, 0 AS updtrig, 0 AS seltrig, 0 AS category, 0::smallint AS cache
  FROM sys.objects o;

-- TRIGGER_NESTLEVEL(): the number of triggers running, as PostgreSQL counts
-- them: 0 outside a trigger, 1 in one a statement fired, 2 in one its body
-- fired. TRIGGER_NESTLEVEL(id [, type [, category]]) of one trigger: 1
-- inside any (a converted trigger does not fire itself again through its own
-- statements), 0 outside; 0 for the category 'DDL', whose triggers are not
-- converted. The id is not read: OBJECT_ID finds no trigger in PostgreSQL,
-- whose triggers have no such id.
CREATE OR REPLACE FUNCTION trigger_nestlevel() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT pg_trigger_depth()
$$;

CREATE OR REPLACE FUNCTION trigger_nestlevel(id integer, trigger_type text DEFAULT NULL,
                                             trigger_event_category text DEFAULT NULL) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN upper(btrim(trigger_event_category)) = 'DDL' THEN 0 ELSE least(pg_trigger_depth(), 1) END
$$;

-- The regclass of a converted OBJECT_ID of a literal name.
CREATE OR REPLACE FUNCTION trigger_nestlevel(id oid, trigger_type text DEFAULT NULL,
                                             trigger_event_category text DEFAULT NULL) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT trigger_nestlevel(id::integer, trigger_type, trigger_event_category)
$$;

-- DROP TRIGGER [IF EXISTS] name of T-SQL, which names no table: `name` as
-- the output writes it (schema.trigger, parts bare or double-quoted). It
-- drops the trigger of that name on the tables of the schema (without one,
-- on the tables the search path shows), and the triggers a converted one
-- became beside it: one per event (name_insert, ...), one per column that
-- UPDATE() reads (name_updated_c) and, of an INSTEAD OF trigger, its row
-- and statement triggers (name_rows, name_statement), each running a
-- function of the trigger's name. Nothing found raises unless `if_exists`.
CREATE OR REPLACE FUNCTION pellador_drop_trigger(name text, if_exists boolean) RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  parts text[] := parse_ident(name);
  trigger_name text := parts[array_upper(parts, 1)];
  schema_name text := CASE WHEN array_length(parts, 1) > 1 THEN parts[array_upper(parts, 1) - 1] END;
  found_one boolean := false;
  r record;
BEGIN
  FOR r IN
    SELECT t.tgname, c.oid::regclass AS on_table
    FROM pg_trigger t
    JOIN pg_class c ON c.oid = t.tgrelid
    JOIN pg_namespace n ON n.oid = c.relnamespace
    JOIN pg_proc f ON f.oid = t.tgfoid
    WHERE NOT t.tgisinternal
      AND (CASE WHEN schema_name IS NULL THEN pg_table_is_visible(c.oid) ELSE n.nspname = schema_name END)
      AND (t.tgname = trigger_name
           OR (t.tgname IN (trigger_name || '_insert', trigger_name || '_update', trigger_name || '_delete')
               AND f.proname IN (trigger_name || '_trigger_function', trigger_name || '_insert_trigger_function',
                                 trigger_name || '_update_trigger_function', trigger_name || '_delete_trigger_function'))
           OR (left(t.tgname, length(trigger_name) + 9) = trigger_name || '_updated_'
               AND f.proname = trigger_name || '_updated_function')
           OR (t.tgname IN (trigger_name || '_rows', trigger_name || '_statement')
               AND f.proname = trigger_name || '_rows_function'))
  LOOP
    EXECUTE format('DROP TRIGGER %I ON %s', r.tgname, r.on_table);
    found_one := true;
  END LOOP;
  IF NOT found_one AND NOT if_exists THEN
    RAISE EXCEPTION 'Cannot drop the trigger ''%'', because it does not exist or you do not have permission.', name
      USING ERRCODE = '42704';
  END IF;
END;
$$;

-- An INSTEAD OF trigger whose statement a deeper trigger issues while a body
-- of the same trigger runs (an AFTER trigger of the table that the body
-- writes, which writes the table in turn): T-SQL gives each firing its own
-- inserted and deleted. The statement's BEFORE trigger renames the outer
-- body's kept rows aside for the statement's depth (`setting` holds the
-- depth of a running body, empty when none runs), so the row trigger keeps
-- this statement's rows afresh; the nested body's end drops them and names
-- the outer ones back, and sets the statement's mark again, which deeper
-- statements changed, for the AFTER triggers of its depth still to run.
CREATE OR REPLACE FUNCTION pellador_nested_rows_name(table_name text, depth integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT 'pellador$' || left(md5(table_name), 16) || '$' || depth
$$;

CREATE OR REPLACE FUNCTION pellador_nested_rows_aside(inserted_table text, deleted_table text, setting text)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  kept text;
  target regclass;
BEGIN
  IF COALESCE(current_setting(setting, TRUE), '') = '' THEN
    RETURN;
  END IF;
  FOREACH kept IN ARRAY ARRAY[inserted_table, deleted_table]
  LOOP
    target := to_regclass('pg_temp.' || kept);
    IF target IS NOT NULL THEN
      EXECUTE format('ALTER TABLE %s RENAME TO %I', target, pellador_nested_rows_name(kept, pg_trigger_depth()));
    END IF;
  END LOOP;
END;
$$;

CREATE OR REPLACE FUNCTION pellador_nested_rows_back(inserted_table text, deleted_table text, mark text, op text)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  kept text;
  parts text[];
  aside regclass;
  own regclass;
BEGIN
  PERFORM set_config(mark, pg_trigger_depth()::text || op, TRUE);
  FOREACH kept IN ARRAY ARRAY[inserted_table, deleted_table]
  LOOP
    aside := to_regclass(format('pg_temp.%I', pellador_nested_rows_name(kept, pg_trigger_depth())));
    IF aside IS NOT NULL THEN
      own := to_regclass('pg_temp.' || kept);
      IF own IS NOT NULL THEN
        EXECUTE format('DROP TABLE %s', own);
      END IF;
      parts := parse_ident(kept);
      EXECUTE format('ALTER TABLE %s RENAME TO %I', aside, parts[array_upper(parts, 1)]);
    END IF;
  END LOOP;
END;
$$;

-- SQL Server's nesting limit: a trigger that runs 33 triggers deep stops the
-- statement with error 217, where PostgreSQL would go on until its stack
-- runs out.
CREATE OR REPLACE FUNCTION pellador_check_nesting() RETURNS void
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  IF pg_trigger_depth() > 32 THEN
    RAISE EXCEPTION 'Maximum stored procedure, function, trigger, or view nesting level exceeded (limit 32).'
      USING DETAIL = 'T-SQL error 217, severity 16, state 1';
  END IF;
END;
$$;

-- sp_getapplock and sp_releaseapplock: application locks are advisory locks,
-- keyed by the database principal (lower case) and the resource's name (its
-- first 255 characters, letter case kept). Shared and IntentShared take a
-- shared lock; Update, IntentExclusive and Exclusive an exclusive one, so
-- that two requests SQL Server keeps apart are always kept apart here. A
-- 'Transaction' lock is held until the transaction ends, a 'Session' one
-- until it is released or the session ends.
CREATE OR REPLACE FUNCTION pellador_applock_keys(resource text, dbprincipal text, OUT key1 integer,
                                                 OUT key2 integer)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT hashtext('applock ' || lower(COALESCE(dbprincipal, 'public'))), hashtext(left(resource, 255))
$$;

-- The strongest mode in which this session holds the advisory lock of the
-- two keys ('ExclusiveLock' or 'ShareLock'), NULL when it holds none.
CREATE OR REPLACE FUNCTION pellador_applock_held(key1 integer, key2 integer) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT l.mode FROM pg_locks l
  WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.granted AND l.objsubid = 2
    AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())
    AND l.classid::bigint = (key1::bigint & 4294967295) AND l.objid::bigint = (key2::bigint & 4294967295)
  ORDER BY l.mode LIMIT 1
$$;

-- SQL Server's return codes: 0 granted at once, 1 granted after a wait,
-- -1 timed out, -3 chosen as a deadlock's victim, -999 an argument it does
-- not take. `locktimeout` in milliseconds: 0 does not wait, a negative one
-- waits without end, NULL waits as the session's lock_timeout says.
CREATE OR REPLACE FUNCTION sp_getapplock(resource text, lockmode text, lockowner text DEFAULT 'Transaction',
                                         locktimeout integer DEFAULT NULL, dbprincipal text DEFAULT 'public')
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  k1 integer;
  k2 integer;
  mode text := lower(lockmode);
  owner text := lower(COALESCE(lockowner, 'Transaction'));
  shared boolean;
  session boolean;
  granted boolean;
  old_timeout text := current_setting('lock_timeout');
BEGIN
  IF resource IS NULL OR mode IS NULL OR mode NOT IN ('shared', 'update', 'intentshared', 'intentexclusive', 'exclusive')
     OR owner NOT IN ('transaction', 'session') THEN
    RETURN -999;
  END IF;
  SELECT k.key1, k.key2 INTO k1, k2 FROM pellador_applock_keys(resource, dbprincipal) AS k;
  shared := mode IN ('shared', 'intentshared');
  session := owner = 'session';
  granted := CASE WHEN session AND shared THEN pg_try_advisory_lock_shared(k1, k2)
                  WHEN session THEN pg_try_advisory_lock(k1, k2)
                  WHEN shared THEN pg_try_advisory_xact_lock_shared(k1, k2)
                  ELSE pg_try_advisory_xact_lock(k1, k2) END;
  IF granted THEN
    RETURN 0;
  END IF;
  IF locktimeout = 0 THEN
    RETURN -1;
  END IF;
  BEGIN
    IF locktimeout IS NOT NULL THEN
      PERFORM set_config('lock_timeout', CASE WHEN locktimeout < 0 THEN '0' ELSE locktimeout::text END, true);
    END IF;
    IF session AND shared THEN PERFORM pg_advisory_lock_shared(k1, k2);
    ELSIF session THEN PERFORM pg_advisory_lock(k1, k2);
    ELSIF shared THEN PERFORM pg_advisory_xact_lock_shared(k1, k2);
    ELSE PERFORM pg_advisory_xact_lock(k1, k2);
    END IF;
    PERFORM set_config('lock_timeout', old_timeout, true);
    RETURN 1;
  EXCEPTION
    WHEN lock_not_available THEN
      RETURN -1;
    WHEN deadlock_detected THEN
      RETURN -3;
  END;
END;
$$;

-- 0 when the lock was held; a 'Transaction' lock stays held until the
-- transaction ends, as PostgreSQL frees a transaction's advisory lock only
-- then. A 'Session' lock is held on, as a lock of the transaction, until the
-- transaction that releases it ends: a converted procedure is one
-- transaction, whose work under the lock (MAX(n) + 1, then INSERT) another
-- session must see once it takes the lock, as SQL Server's statements have
-- committed by the release. A lock not held gives -999 and SQL Server's
-- message as a warning.
CREATE OR REPLACE FUNCTION sp_releaseapplock(resource text, lockowner text DEFAULT 'Transaction',
                                             dbprincipal text DEFAULT 'public')
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  k1 integer;
  k2 integer;
  owner text := lower(COALESCE(lockowner, 'Transaction'));
  held text;
  released boolean;
  old_level text := current_setting('client_min_messages');
BEGIN
  IF resource IS NULL OR owner NOT IN ('transaction', 'session') THEN
    RETURN -999;
  END IF;
  SELECT k.key1, k.key2 INTO k1, k2 FROM pellador_applock_keys(resource, dbprincipal) AS k;
  held := pellador_applock_held(k1, k2);
  IF held IS NOT NULL AND owner = 'transaction' THEN
    RETURN 0;
  END IF;
  IF held IS NOT NULL THEN
    -- The transaction's lock first, which this session's own lock grants at
    -- once; PostgreSQL's warning for a session lock not held (a second
    -- release: only the transaction's is left) gives way to SQL Server's.
    PERFORM set_config('client_min_messages', 'error', true);
    IF held = 'ExclusiveLock' THEN
      PERFORM pg_advisory_xact_lock(k1, k2);
      released := pg_advisory_unlock(k1, k2);
    ELSE
      PERFORM pg_advisory_xact_lock_shared(k1, k2);
      released := pg_advisory_unlock_shared(k1, k2);
    END IF;
    PERFORM set_config('client_min_messages', old_level, true);
    IF released THEN
      RETURN 0;
    END IF;
  END IF;
  RAISE WARNING 'Cannot release the application lock (Database Principal: ''%'', Resource: ''%'') because it is not currently held.',
    COALESCE(dbprincipal, 'public'), resource;
  RETURN -999;
END;
$$;

-- pellador_key_lock: the lock HOLDLOCK (or SERIALIZABLE) takes on the key a
-- query or a MERGE reads, `key` giving each key column's name and then its
-- value as text: SQL Server locks the key's range, so that a second session
-- that checks the same key waits, and inserts it no second time, until the
-- first one's transaction ends. An advisory lock of the transaction, in the
-- key space of one bigint, apart from the application locks' two integers;
-- exclusive, so that two sessions that read a key to insert it take turns.
CREATE OR REPLACE FUNCTION pellador_key_lock(table_name text, VARIADIC key text[]) RETURNS void
LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtextextended('key ' || lower(table_name) || ' ' || key::text, 0))
$$;

-- pellador_rowversion: SQL Server's rowversion (timestamp) column, which
-- takes a new value, growing and unique in the database, at each INSERT and
-- each UPDATE of its row, so that a writer that read an older value finds
-- the row changed. A trigger function, attached to each such column (a
-- bytea) with the column's name as its argument (docs/tables.md):
--   CREATE TRIGGER docs_rowver BEFORE INSERT OR UPDATE ON docs
--     FOR EACH ROW EXECUTE FUNCTION pellador_rowversion('rowver');
-- The value is eight bytes, as SQL Server's, from one sequence; a value an
-- INSERT or UPDATE writes itself is replaced, as SQL Server refuses one.
DO $$
BEGIN
  IF to_regclass('pellador_rowversion_seq') IS NULL THEN
    CREATE SEQUENCE pellador_rowversion_seq;
  END IF;
END $$;
CREATE OR REPLACE FUNCTION pellador_rowversion() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
  column_type oid;
BEGIN
  IF TG_NARGS <> 1 OR TG_WHEN <> 'BEFORE' OR TG_LEVEL <> 'ROW' OR TG_OP NOT IN ('INSERT', 'UPDATE') THEN
    RAISE EXCEPTION 'pellador_rowversion is a BEFORE INSERT OR UPDATE ... FOR EACH ROW trigger that takes the column''s name';
  END IF;
  SELECT a.atttypid INTO column_type FROM pg_attribute a
  WHERE a.attrelid = TG_RELID AND a.attname = TG_ARGV[0] AND a.attnum > 0 AND NOT a.attisdropped;
  IF column_type IS DISTINCT FROM 'bytea'::regtype THEN
    RAISE EXCEPTION 'pellador_rowversion: table % has no bytea column %', TG_TABLE_NAME, quote_ident(TG_ARGV[0]);
  END IF;
  NEW := jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0],
           '\x' || encode(int8send(nextval('pellador_rowversion_seq')), 'hex')));
  RETURN NEW;
END;
$$;
