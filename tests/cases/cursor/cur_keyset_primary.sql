-- note: a KEYSET cursor over a table whose key is a PRIMARY KEY of one VARCHAR column (no IDENTITY) reads each row again at FETCH by that key: the price changed after OPEN shows, the row inserted after OPEN does not
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cur_ksp_prices;
-- call: INSERT INTO cur_ksp_prices (code, price) VALUES ('b', 2), ('a', 1), ('c', 3);
-- call: CALL cur_keyset_primary(NULL);
-- result: a:1,b:20,c:3,
CREATE TABLE dbo.cur_ksp_prices ([Code] VARCHAR(10) NOT NULL, price INT, CONSTRAINT pk_cur_ksp_prices PRIMARY KEY CLUSTERED ([Code] ASC))
GO
CREATE PROCEDURE cur_keyset_primary @out VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @code VARCHAR(10), @price INT
  SET @out = ''
  DECLARE c CURSOR LOCAL KEYSET FOR SELECT code, price FROM dbo.cur_ksp_prices ORDER BY code
  OPEN c
  UPDATE dbo.cur_ksp_prices SET price = 20 WHERE code = 'b'
  INSERT INTO dbo.cur_ksp_prices (code, price) VALUES ('a0', 4)
  FETCH NEXT FROM c INTO @code, @price
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @out = @out + @code + ':' + CAST(@price AS VARCHAR(5)) + ','
    FETCH NEXT FROM c INTO @code, @price
  END
  CLOSE c
  DEALLOCATE c
END
GO
