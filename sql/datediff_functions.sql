-- DATEDIFF of SQL Server for PostgreSQL: the number of unit boundaries
-- crossed between start and end (DATEDIFF(year, '2023-12-31', '2024-01-01')
-- is 1), negative when end comes first. The converted routines call one
-- function per unit; load this file once into the database that runs them:
--
--   psql -d yourdb -f sql/datediff_functions.sql
--
-- Each function has a timestamp and a timestamptz form; a date argument
-- takes either. Loading the file again replaces the functions.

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
