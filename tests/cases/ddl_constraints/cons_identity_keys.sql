-- note: a temporary table with an identity from 5 by 2, defaults with and without values, a named clustered key with index options and a check; a second call in the session starts the numbering again.
-- call: SET client_min_messages = warning;
-- call: CALL cons_identity_keys(0);
-- call: CALL cons_identity_keys(0);
-- result: 123
-- result: 123
CREATE PROCEDURE cons_identity_keys @n INT OUTPUT AS
BEGIN
  CREATE TABLE #Rows (
    id INT IDENTITY(5, 2) NOT NULL,
    qty INT DEFAULT,
    tag VARCHAR(10) CONSTRAINT DF_Rows_tag DEFAULT ('x'),
    made DATETIME DEFAULT (getdate()),
    CONSTRAINT PK_Rows PRIMARY KEY CLUSTERED (id ASC) WITH (PAD_INDEX = OFF, ALLOW_ROW_LOCKS = ON) ON [PRIMARY],
    CONSTRAINT CK_Rows_qty CHECK (qty >= 0)
  )
  INSERT INTO #Rows (qty) VALUES (DEFAULT)
  INSERT INTO #Rows (qty) VALUES (3)
  SELECT @n = SUM(id) * 10 + SUM(qty) FROM #Rows WHERE tag = 'x' AND made IS NOT NULL
END
