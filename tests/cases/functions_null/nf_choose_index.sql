-- note: CHOOSE takes its index as an INT: a DECIMAL or FLOAT index is cut toward zero (2.7 picks medium, 1.99 low) and a MONEY one rounded (2.5 picks high), where a CASE on the fraction matches no WHEN and gives NULL
-- call: SELECT nf_choose_index(2.7, 1.99, 2.5);
-- result: medium|medium|low|high
CREATE FUNCTION nf_choose_index (@d DECIMAL(5, 2), @f FLOAT, @m MONEY) RETURNS VARCHAR(40) AS
BEGIN
  RETURN CHOOSE(2.7, 'low', 'medium', 'high') + '|' + CHOOSE(@d, 'low', 'medium', 'high') + '|'
    + CHOOSE(@f, 'low', 'medium', 'high') + '|' + CHOOSE(@m, 'low', 'medium', 'high')
END
