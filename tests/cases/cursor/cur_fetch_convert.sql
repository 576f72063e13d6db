-- note: FETCH into a variable converts as SET does: a DECIMAL into an INT is cut toward zero (2.70, 3.20, 9.99 and -2.70 add up to 12, where rounding gives 13), a longer text into a VARCHAR(3) is cut (where PostgreSQL's assignment stops with "value too long").
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cur_fc_prices;
-- call: INSERT INTO cur_fc_prices VALUES (1, 2.70, 'alpha'), (2, 3.20, 'be'), (3, 9.99, 'gamma'), (4, -2.70, 'delta');
-- call: CALL cur_fetch_convert(NULL, NULL);
-- result: 12|alp,be,gam,del,
CREATE TABLE dbo.cur_fc_prices (id INT, price DECIMAL(5,2), label VARCHAR(20))
GO
CREATE PROCEDURE cur_fetch_convert @total INT OUTPUT, @labels VARCHAR(40) OUTPUT AS
BEGIN
  DECLARE @p INT, @l VARCHAR(3)
  SET @total = 0
  SET @labels = ''
  DECLARE c CURSOR LOCAL FOR SELECT price, label FROM dbo.cur_fc_prices ORDER BY id
  OPEN c
  FETCH NEXT FROM c INTO @p, @l
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @total = @total + @p
    SET @labels = @labels + @l + ','
    FETCH NEXT FROM c INTO @p, @l
  END
  CLOSE c
  DEALLOCATE c
END
