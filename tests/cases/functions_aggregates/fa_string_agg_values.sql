-- note: STRING_AGG joins numbers and dates as their text, as T-SQL does, in the order of WITHIN GROUP
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fa_sa_items;
-- fixture: CREATE TABLE fa_sa_items (id INT, qty INT, due DATE, price NUMERIC(6, 2)); INSERT INTO fa_sa_items VALUES (1, 10, '2025-02-28', 1.50), (2, 5, '2024-02-29', 20.00), (3, 7, '2025-12-31', 3.25);
-- call: SELECT fa_string_agg_values();
-- result: 5,7,10|2025-12-31;2025-02-28;2024-02-29|1.50 20.00 3.25|2,4,6
CREATE FUNCTION fa_string_agg_values () RETURNS VARCHAR(200) AS
BEGIN
  DECLARE @qty VARCHAR(50), @due VARCHAR(100), @price VARCHAR(50), @twice VARCHAR(50)
  SELECT @qty = STRING_AGG(qty, ',') WITHIN GROUP (ORDER BY qty),
         @due = STRING_AGG(due, ';') WITHIN GROUP (ORDER BY due DESC),
         @price = STRING_AGG(price, ' ') WITHIN GROUP (ORDER BY id),
         @twice = STRING_AGG(id * 2, ',') WITHIN GROUP (ORDER BY id)
  FROM fa_sa_items
  RETURN @qty + '|' + @due + '|' + @price + '|' + @twice
END
