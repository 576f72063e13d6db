-- note: CHOOSE becomes a CASE on its index: the value at that place from 1, NULL out of range
-- call: SELECT nf_choose(1, '2024-05-31'), nf_choose(3, '2024-11-01'), nf_choose(0, '2024-01-01') IS NULL, nf_choose(4, '2024-01-01') IS NULL;
-- result: a Q2|c Q4|t|t
CREATE FUNCTION nf_choose (@i INT, @d DATE) RETURNS VARCHAR(10) AS
BEGIN
  RETURN CHOOSE(@i, 'a', 'b', 'c') + ' Q' + CAST(CHOOSE(MONTH(@d), 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4) AS VARCHAR(1))
END
