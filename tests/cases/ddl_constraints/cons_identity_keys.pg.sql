CREATE OR REPLACE PROCEDURE cons_identity_keys ( INOUT vn INT) AS $$
BEGIN
  DROP TABLE IF EXISTS "#rows";
  DROP SEQUENCE IF EXISTS "#rows_seq";
  CREATE TEMPORARY SEQUENCE "#rows_seq" START WITH 5 INCREMENT BY 2 MINVALUE 5;

  CREATE TEMPORARY TABLE "#rows" (
    id INT DEFAULT NEXTVAL ('"#rows_seq"') NOT NULL,
    qty INT DEFAULT 0,
    tag VARCHAR(10) CONSTRAINT DF_Rows_tag DEFAULT ('x'),
    made TIMESTAMP(3) DEFAULT (now()),
    CONSTRAINT PK_Rows PRIMARY KEY (id),
    CONSTRAINT CK_Rows_qty CHECK (qty >= 0)
  );
  INSERT INTO "#rows" (qty) VALUES (DEFAULT);
  INSERT INTO "#rows" (qty) VALUES (3);
  SELECT SUM(id) * 10 + SUM(qty) INTO vn FROM "#rows" WHERE tag = 'x' AND made IS NOT NULL;
  DROP TABLE IF EXISTS "#rows";
END;
$$ LANGUAGE plpgsql;
