CREATE OR REPLACE PROCEDURE dt_numbered ( INOUT vlast INT) AS $$
BEGIN
  DROP TABLE IF EXISTS "#rows";
  DROP SEQUENCE IF EXISTS "#rows_seq";
  CREATE TEMPORARY SEQUENCE "#rows_seq";

  CREATE TEMPORARY TABLE "#rows" (n INT DEFAULT NEXTVAL ('"#rows_seq"') PRIMARY KEY, v VARCHAR(10) NOT NULL DEFAULT '');
  INSERT INTO "#rows" (v) VALUES ('a');
  INSERT INTO "#rows" (v) VALUES ('b');
  INSERT INTO "#rows" (v) VALUES ('c');
  SELECT MAX(n) INTO vlast FROM "#rows";
  DROP TABLE IF EXISTS "#rows";
END;
$$ LANGUAGE plpgsql;
