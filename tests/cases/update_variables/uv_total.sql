-- note: A running total from 0.00 over the rows an UPDATE changes (1.5 + 2.5 + 3 = 7.0), another variable takes one row's value, with no error for several rows; without a row both keep their values.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS uv_items;
-- fixture: CREATE TABLE uv_items (sku VARCHAR(10), price DECIMAL(10,2), billed INT);
-- fixture: INSERT INTO uv_items VALUES ('a', 1.5, 0), ('b', 2.5, 0), ('c', 3, 0), ('d', 9, 1);
-- call: CALL uv_bill(0.00, NULL, NULL);
-- call: CALL uv_bill(0.00, 'none', NULL);
-- call: SELECT count(*) FROM uv_items WHERE billed = 1;
-- result: 7.00|c|3
-- result: 0.00|none|0
-- result: 4
CREATE PROCEDURE uv_bill @sum DECIMAL(10,2) OUTPUT, @sku VARCHAR(10) OUTPUT, @rows INT OUTPUT AS
BEGIN
  UPDATE uv_items SET billed = 1, @sum = @sum + price, @sku = sku WHERE billed = 0
  SET @rows = @@ROWCOUNT
END
GO
