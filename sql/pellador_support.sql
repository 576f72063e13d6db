-- Functions of SQL Server that the converted routines call under their own
-- names, for PostgreSQL. Load this file once into the database that runs
-- them, before the converted script:
--
--   psql -d yourdb -f sql/pellador_support.sql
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

-- OBJECT_ID(name): the id (oid) of a table, view or sequence, else of a
-- function or procedure of that name; NULL when there is none.
CREATE OR REPLACE FUNCTION object_id(name text) RETURNS integer
LANGUAGE plpgsql STABLE AS $$
DECLARE
  id oid;
BEGIN
  BEGIN
    id := to_regclass(name);
  EXCEPTION WHEN others THEN
    id := NULL;
  END;
  IF id IS NULL THEN
    SELECT min(p.oid) INTO id FROM pg_proc p
     WHERE lower(p.proname) = lower(regexp_replace(name, '^.*\.', ''))
       AND pg_function_is_visible(p.oid);
  END IF;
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
   WHERE a.attrelid = to_regclass(table_name) AND lower(a.attname) = lower(column_name) AND a.attnum > 0 AND NOT a.attisdropped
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

-- SWITCHOFFSET(t, offset): the same instant; a timestamptz keeps no offset
-- of its own.
CREATE OR REPLACE FUNCTION switchoffset(value timestamptz, time_zone text) RETURNS timestamptz
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT value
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
