CREATE OR REPLACE PROCEDURE tt_default_utc ( INOUT vok INT DEFAULT NULL) AS $$
DECLARE clock_now TIMESTAMPTZ; select_row RECORD;
BEGIN
  DROP TABLE IF EXISTS "#stamps";
  CREATE TEMPORARY TABLE "#stamps" (a INT, at_utc TIMESTAMP(3) DEFAULT (clock_timestamp() at time zone 'utc'));
  INSERT INTO "#stamps" (a) VALUES (1);
  clock_now := clock_timestamp();
  FOR select_row IN SELECT CASE WHEN ABS(DATEDIFF_SECOND( at_utc, (clock_now at time zone 'utc'))) < 60 THEN 1 ELSE 0 END AS c1 FROM "#stamps" LOOP vok := select_row.c1; END LOOP;
  DROP TABLE IF EXISTS "#stamps";
END;
$$ LANGUAGE plpgsql;
