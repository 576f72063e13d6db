-- note: a number given to a string function is read as its text: the variable's digits, the DECIMAL column's 1.50 with its scale
-- call: SET client_min_messages = warning;
-- call: SELECT eo_number_in_string_function(1203);
-- result: 4|123|12|12031203|1
CREATE FUNCTION eo_number_in_string_function (@n INT) RETURNS VARCHAR(60) AS
BEGIN
  DECLARE @prices TABLE (id INT, amount DECIMAL(5, 2))
  INSERT INTO @prices VALUES (1, 1.50), (2, 15.00)
  DECLARE @found INT
  SELECT @found = COUNT(*) FROM @prices WHERE REPLACE(amount, '0', '') = '1.5' AND CHARINDEX('5', amount) = 3
  RETURN CAST(CHARINDEX('3', @n) AS VARCHAR(5)) + '|' + REPLACE(@n, '0', '') + '|' + SUBSTRING(@n, 1, 2) + '|'
    + REPLICATE(@n, 2) + '|' + CAST(@found AS VARCHAR(5))
END
